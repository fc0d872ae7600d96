/*
 * POSIX side of the port failure texts: finds the process that holds a device, first through its
 * UUCP lock file and then through an flock listed in /proc/locks, and builds advice for a user
 * without permission from the device's owner and group. DeviceOwner reads the owner and group
 * through stat and the user and group databases; AccessAdvice turns that into a suggestion to join
 * a serial group, or else names the owner.
 */
#include "link/PortFailure.h"

#include "link/detail/DeviceOwner.h"
#include "link/detail/UucpLock.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Groups whose members are meant to use serial devices (Debian and Fedora,
// Arch and Gentoo, older systems).
bool IsSerialGroup(const std::string& group)
{
    static const std::array<const char*, 4> groups = {"dialout", "uucp", "tty", "serial"};
    for (const char* name : groups)
        if (group == name)
            return true;
    return false;
}

std::string ProcessText(pid_t pid)
{
    // /proc/<pid>/comm holds the command name; when it cannot be read, name stays empty and only
    // "Prozess 1234" is returned.
    std::ifstream file("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(file, name);
    const std::string process = "Prozess " + std::to_string(pid);
    return name.empty() ? process : name + " (" + process + ")";
}

// A process with an flock on the device's inode, from /proc/locks lines such
// as "1: FLOCK  ADVISORY  WRITE 1234 00:05:87 0 EOF"; 0 when none.
pid_t FlockHolder(const std::string& device)
{
    struct stat info {};
    if (stat(device.c_str(), &info) != 0)
        return 0;
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::string number, kind, mode, access, file;
        long pid = 0;
        // Fields are ordinal, kind, mode, access, pid, then major:minor:inode; POSIX and OFD lock
        // lines, malformed lines and waiting entries (whose second field is "->") are skipped.
        if (!(fields >> number >> kind >> mode >> access >> pid >> file) || kind != "FLOCK")
            continue;
        unsigned fileMajor = 0;
        unsigned fileMinor = 0;
        unsigned long long inode = 0;
        // Major and minor are hexadecimal and the inode decimal: "00:05:87" matches a file on
        // device 0:5 with inode 87.
        if (std::sscanf(file.c_str(), "%x:%x:%llu", &fileMajor, &fileMinor, &inode) == 3 &&
            fileMajor == major(info.st_dev) && fileMinor == minor(info.st_dev) && inode == info.st_ino)
            return static_cast<pid_t>(pid);
    }
    return 0;
}

} // namespace

TDeviceOwner DeviceOwner(const std::string& device)
{
    TDeviceOwner owner;
    struct stat info {};
    if (stat(device.c_str(), &info) != 0)
        return owner;
    if (const passwd* user = getpwuid(info.st_uid))
        owner.User = user->pw_name;
    if (const group* group = getgrgid(info.st_gid))
        owner.Group = group->gr_name;
    // getgid gives the process's real group only; supplementary groups are not looked at.
    owner.UsersOwnGroup = info.st_gid == getgid();
    return owner;
}

std::string AccessAdvice(const TDeviceOwner& owner)
{
    // Joining is advised only for a serial group that is not already the user's group; otherwise
    // the owner is named, for example "Gerät gehört root, Gruppe disk".
    if (IsSerialGroup(owner.Group) && !owner.UsersOwnGroup)
        return "der Gruppe " + owner.Group + " beitreten: sudo usermod -aG " + owner.Group + " $USER";
    if (owner.User.empty())
        return "Eigentümer unbekannt";
    return "Gerät gehört " + owner.User + (owner.Group.empty() ? "" : ", Gruppe " + owner.Group);
}

std::string DeviceHolder(const std::string& device)
{
    // A process named by a UUCP lock wins; the flock scan runs only when no lock names one.
    pid_t pid = UucpLock::Holder(device);
    if (pid == 0)
        pid = FlockHolder(device);
    return pid == 0 ? std::string() : ProcessText(pid);
}

std::string DeviceAccessAdvice(const std::string& device)
{
    return AccessAdvice(DeviceOwner(device));
}
