// Arbitrary bytes as a program file: the structure check on the bytes
// themselves, loading them from a real file, and for a file that loads a
// save, a reload and a modem line change that must keep it well formed.
#include "ZELFile.h"

#include "FuzzSupport.h"

#include <string>
#include <vector>

namespace {

std::vector<uint8_t> Bytes(const TZELFile& document)
{
    return std::vector<uint8_t>(document.Data(), document.Data() + document.Size());
}

void CheckLoadedDocument(TZELFile& document, const std::vector<uint8_t>& input, const TScratchFolder& folder)
{
    Require(Bytes(document) == input, "loaded bytes differ from the file");
    document.SaveToFile(folder.Path("saved.ZEL"));
    TZELFile reloaded;
    reloaded.LoadFromFile(folder.Path("saved.ZEL"));
    Require(Bytes(reloaded) == input, "saved and reloaded bytes differ");
    for (int group = 0; group < 3; ++group)
        Require(reloaded.LineOffset(group, 0) == document.LineOffset(group, 0), "line offsets differ after reload");

    document.SetModemLine(1, "ATZ");
    document.SetModemLine(1, std::string(20, 'M'));
    Require(TZELFile::CheckLineStructure(document.Data(), document.Size()), "modem line change broke the structure");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const TScratchFolder folder;
    const std::vector<uint8_t> input(data, data + size);
    const bool wellFormed = TZELFile::CheckLineStructure(input.data(), static_cast<int32_t>(input.size()));
    const bool loadable = wellFormed && size >= ZELMinFileSize && size <= ZELMaxFileSize;

    WriteFile(folder.Path("input.ZEL"), input.data(), input.size());
    TZELFile document;
    try {
        document.LoadFromFile(folder.Path("input.ZEL"));
    } catch (const EZELFileInvalidFormat&) {
        Require(!loadable, "a well-formed file was refused");
        Require(document.IsEmpty(), "a refused file left a document");
        return 0;
    }
    Require(loadable, "a malformed file was loaded");
    CheckLoadedDocument(document, input, folder);
    return 0;
}
