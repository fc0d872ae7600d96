// Arbitrary bytes as a program file: the structure check on the bytes
// themselves, loading them from a real file, and for a file that loads a
// save, a reload and a modem line change that must keep it well formed.
#include "ZELFile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// One scratch folder per process, removed at exit.
class TScratchFolder {
public:
    TScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zel-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        FPath = pattern;
    }
    ~TScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(FPath, ignored);
    }
    std::string Path(const char* name) const { return FPath + "/" + name; }

private:
    std::string FPath;
};

void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz_zelfile: %s\n", what);
        std::abort();
    }
}

std::vector<uint8_t> Bytes(const TZELFile& document)
{
    return std::vector<uint8_t>(document.Data(), document.Data() + document.Size());
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    Require(static_cast<bool>(out), "cannot write the input file");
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

    WriteFile(folder.Path("input.ZEL"), input);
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
