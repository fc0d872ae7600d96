#pragma once

#include <string>

#include <sys/types.h>

// UUCP lock files ("LCK..<device name>" in /run/lock or /var/lock), by which
// serial programs that do not use flock mark a port in use.
namespace UucpLock {

// False when a live process holds a lock file for the device. Otherwise
// creates our own lock file where a lock folder is writable and sets
// lockFile to it ("" when none could be made); stale files are replaced.
bool Acquire(const std::string& device, std::string& lockFile);
// Removes lockFile if it still names this process.
void Release(const std::string& lockFile);

// The live process holding a lock file for the device; 0 when none does.
pid_t Holder(const std::string& device);

// The process id that lock file contents name: ten-character ASCII (HDB
// style) or a binary int of the old style; 0 when they name none.
pid_t LockOwnerOf(const std::string& contents);

// Name of the lock file of a device: "LCK.." followed by the name of the
// device the path finally leads to.
std::string LockFileName(const std::string& device);

} // namespace UucpLock
