#pragma once

#include "FilePath.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <sys/stat.h>

// A fresh folder under the system's temporary folder, removed with everything
// in it at the end of the test. Its name holds an "ü" so that paths with
// non-ASCII bytes take part in every file test. Paths are UTF-8.
class TTempFolder {
public:
    TTempFolder()
    {
        const std::filesystem::path temp = std::filesystem::temp_directory_path();
        std::random_device random;
        for (int attempt = 0; attempt < 100 && FPath.empty(); ++attempt) {
            const std::filesystem::path folder = temp / FilePath("zel-test-ü-" + std::to_string(random()));
            if (std::filesystem::create_directory(folder))
                FPath = Utf8Path(folder);
        }
        if (FPath.empty())
            throw std::runtime_error("no temporary folder");
#ifndef _WIN32
        chmod(FPath.c_str(), 0755);
#endif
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

#ifndef _WIN32
#include <sys/fsuid.h>

// File access as the unprivileged user "nobody" for the lifetime of the
// object. Tests run as root, whom permission bits do not stop; switching the
// file-system identity makes read-only files and folders behave as they do
// for a user. Without root the switch fails harmlessly and the bits apply anyway.
class TUnprivilegedFileAccess {
public:
    TUnprivilegedFileAccess() : FOldGid(setfsgid(65534)), FOldUid(setfsuid(65534)) {}
    TUnprivilegedFileAccess(const TUnprivilegedFileAccess&) = delete;
    TUnprivilegedFileAccess& operator=(const TUnprivilegedFileAccess&) = delete;
    ~TUnprivilegedFileAccess()
    {
        setfsuid(static_cast<uid_t>(FOldUid));
        setfsgid(static_cast<gid_t>(FOldGid));
    }

private:
    int FOldGid;
    int FOldUid;
};

#include <csignal>
#include <sys/resource.h>

// Limits the size of files this process writes, so that a write fails part
// way (EFBIG) as on a full disk. The signal that would end the process is
// ignored meanwhile.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &FOld);
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = FOld;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;
    ~TFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }

private:
    rlimit FOld {};
    void (*FOldHandler)(int) = nullptr;
};
#endif
