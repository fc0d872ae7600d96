#include "SimDeviceLink.h"

#include "Exception.h"

#include <cerrno>
#include <filesystem>

TSimDeviceLink::TSimDeviceLink(std::string path, const std::string& target, const std::string& name)
    : FPath(std::move(path)), FOwner(FPath, name)
{
    Retarget(target);
}

TSimDeviceLink::~TSimDeviceLink()
{
    std::error_code error;
    if (std::filesystem::read_symlink(FPath, error) == FTarget && !error)
        std::filesystem::remove(FPath, error);
}

void TSimDeviceLink::Retarget(const std::string& target)
{
    std::error_code error;
    const auto status = std::filesystem::symlink_status(FPath, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_symlink(status))
        throw EOSError(EEXIST);
    const std::string temporary = FPath + ".zelsim-new";
    std::filesystem::remove(temporary, error);
    std::filesystem::create_symlink(target, temporary, error);
    if (!error)
        std::filesystem::rename(temporary, FPath, error);
    if (error) {
        const int code = error.value();
        std::filesystem::remove(temporary, error);
        throw EOSError(code);
    }
    FTarget = target;
}
