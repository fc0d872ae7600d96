#include "SimProgram.h"

#include "DefaultProgram.h"
#include "ImageProgramNumber.h"
#include "Settings.h"

#include <fstream>
#include <iterator>

namespace {

bool ReadRawImage(const std::string& fileName, TZELImage& image)
{
    std::ifstream file(fileName, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.size() != image.size())
        return false;
    std::copy(bytes.begin(), bytes.end(), image.begin());
    return true;
}

void FillDocument(TZELFile& document, const TSimOptions& options)
{
    if (!options.ImageFile.empty()) {
        document.LoadFromFile(options.ImageFile);
        return;
    }
    TSettingsList settings;
    ApplyDefaultSettings(settings);
    BuildDefaultProgram(document, settings, options.Port.value_or(1), ReadPcClock());
}

} // namespace

TZELImage SimStartImage(const TSimOptions& options)
{
    TZELImage image {};
    TZELFile document;
    if (options.ImageFile.empty() || !ReadRawImage(options.ImageFile, image)) {
        FillDocument(document, options);
        document.GetImage(image);
    }
    if (options.Number) {
        SetImageProgramNumber(image, *options.Number);
        if (document.IsEmpty())
            document.NewDocument();
        document.SetImage(image);
        document.UpdateChecksum();
        document.GetImage(image);
    }
    return image;
}
