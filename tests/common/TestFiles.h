#pragma once

#include "support/FilePath.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>

// A fresh folder under the system's temporary folder, removed with everything
// in it at the end of the test. Its name holds an "ü" so that paths with
// non-ASCII bytes take part in every file test. Paths are UTF-8.
class TTempFolder {
public:
    TTempFolder()
    {
        std::random_device seed;
        std::mt19937 random(seed());
        const std::string base = Utf8Path(std::filesystem::temp_directory_path());
        for (int attempt = 0; attempt < 100 && FPath.empty(); ++attempt) {
            const std::string candidate = base + "/zel-test-ü-" + std::to_string(random());
            if (std::filesystem::create_directory(FilePath(candidate)))
                FPath = candidate;
        }
        if (FPath.empty())
            throw std::runtime_error("cannot make a temporary folder");
        std::filesystem::permissions(FilePath(FPath), std::filesystem::perms(0755));
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;
    ~TTempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(FilePath(FPath), ignored);
    }
    std::string Path(const std::string& name) const { return FPath + "/" + name; }
    const std::string& Path() const { return FPath; }

private:
    std::string FPath;
};

inline void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(FilePath(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

inline std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(FilePath(path), std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

