#include "SimDeviceLink.h"

#include "Exception.h"
#include "SymbolicLink.h"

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
    if (const std::error_code error = ReplaceSymbolicLink(FPath, target))
        throw EOSError(error.value());
    FTarget = target;
}
