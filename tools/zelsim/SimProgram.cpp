/*
 * Builds the image the simulator starts with. SimStartImage reads the --image file first; a file
 * exactly the size of an image is copied in as raw bytes, any other file is loaded as a program
 * document, and without a file the default program is built. --number is applied last, through a
 * document, so that the checksum is renewed along with it.
 */
#include "tools/zelsim/SimProgram.h"

#include "document/DefaultProgram.h"
#include "document/ImageProgramNumber.h"
#include "document/Settings.h"
#include "support/RegularFile.h"

#include <cerrno>

namespace {

const char* const ImageExpected = "erwartet: eine Programm-Datei (*.ZEL) oder ein Abbild von genau 8192 Bytes";

std::string ImageFailure(const std::string& fileName, const std::string& reason)
{
    return "--image " + fileName + ": " + reason + "; " + ImageExpected + ".";
}

// The document of the --image file, or of the default program.
bool FillDocument(TZELFile& document, const TSimOptions& options, const std::string& bytes, std::string& error)
{
    if (options.ImageFile.empty()) {
        TSettingsList settings;
        ApplyDefaultSettings(settings);
        // The default program gets --port as its port, or 1 without one, and the PC's clock at
        // this moment.
        BuildDefaultProgram(document, settings, options.Port.value_or(1), ReadPcClock());
        return true;
    }
    try {
        document.LoadFromBytes(std::vector<uint8_t>(bytes.begin(), bytes.end()));
        return true;
    } catch (const EZELFile&) {
        error = ImageFailure(options.ImageFile, "keine gültige Programm-Datei");
        return false;
    }
}

bool ReadImageFile(const std::string& fileName, std::string& bytes, std::string& error)
{
    // No file asked for: bytes stays empty and FillDocument later builds the default program.
    if (fileName.empty())
        return true;
    const TFileRead read = ReadRegularFile(fileName, ZELMaxFileSize);
    if (read.Result == TFileReadResult::Ok) {
        bytes = read.Bytes;
        return true;
    }
    error = ImageFailure(fileName, read.Error == EISDIR ? "ein Ordner, keine Datei" : read.Reason);
    return false;
}

void ApplyNumber(TZELImage& image, TZELFile& document, uint16_t number)
{
    SetImageProgramNumber(image, number);
    // A raw image leaves document empty; it is made new so that SetImage and UpdateChecksum have a
    // document to work on, and the image is then read back with the new checksum in it.
    if (document.IsEmpty())
        document.NewDocument();
    document.SetImage(image);
    document.UpdateChecksum();
    document.GetImage(image);
}

} // namespace

bool SimStartImage(const TSimOptions& options, TZELImage& image, std::string& error)
{
    std::string bytes;
    if (!ReadImageFile(options.ImageFile, bytes, error))
        return false;
    TZELFile document;
    if (!options.ImageFile.empty() && bytes.size() == image.size()) {
        std::copy(bytes.begin(), bytes.end(), image.begin());
    } else {
        if (!FillDocument(document, options, bytes, error))
            return false;
        document.GetImage(image);
    }
    if (options.Number)
        ApplyNumber(image, document, *options.Number);
    return true;
}
