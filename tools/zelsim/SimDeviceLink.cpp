/*
 * Manages the simulator's device symlink. The constructor asks Restore what must be put back
 * later, which also refuses links it may not take over, then points the link at the target through
 * Retarget. Retarget records the target and the restore value with FOwner before replacing the
 * link. The destructor removes or restores the link only while it still leads to FTarget. Restore
 * reads FOwner, so FOwner must be constructed before FRestore.
 */
#include "tools/zelsim/SimDeviceLink.h"

#include "support/Exception.h"
#include "support/SymbolicLink.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A pseudo-terminal that is gone: whatever served it has ended.
bool GonePseudoTerminal(const fs::path& target)
{
    std::error_code error;
    return target.string().rfind("/dev/pts/", 0) == 0 && !fs::exists(target, error);
}

} // namespace

TSimDeviceLink::TSimDeviceLink(std::string path, const std::string& target, const std::string& name, bool force)
    : FPath(std::move(path)), FOwner(FPath, name), FRestore(Restore(name, force))
{
    Retarget(target);
}

TSimDeviceLink::~TSimDeviceLink()
{
    std::error_code error;
    // A link that someone else has changed, or that cannot be read, is left alone.
    if (fs::read_symlink(FPath, error) != FTarget || error)
        return;
    if (FRestore.empty())
        fs::remove(FPath, error);
    else
        ReplaceSymbolicLink(FPath, FRestore);
}

std::string TSimDeviceLink::Restore(const std::string& name, bool force) const
{
    std::error_code error;
    const fs::file_status status = fs::symlink_status(FPath, error);
    // With nothing at the path, there is nothing to put back.
    if (!fs::exists(status))
        return {};
    if (!fs::is_symlink(status))
        throw Exception(name + ": " + FPath + " ist kein symbolischer Link und bleibt, wie es ist.");
    const fs::path found = fs::read_symlink(FPath, error);
    // A link a former simulator recorded inherits that simulator's restore value.
    if (!FOwner.FormerTarget().empty() && found == FOwner.FormerTarget())
        return FOwner.FormerRestore();
    if (GonePseudoTerminal(found))
        return {};
    if (force)
        return found.string();
    throw Exception(name + ": " + FPath + " führt zu " + found.string() +
                    ", nicht zu einem zelsim; mit --force übernimmt zelsim den Link und stellt ihn am Ende "
                    "wieder her.");
}

void TSimDeviceLink::Retarget(const std::string& target)
{
    FOwner.Record(target, FRestore);
    if (const std::error_code error = ReplaceSymbolicLink(FPath, target))
        throw EOSError(error.value());
    // Set only after the link was made, so the destructor compares against a link that exists.
    FTarget = target;
}
