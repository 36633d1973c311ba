#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

// The name of the kernel's own file system the path lies on (proc, sysfs, cgroup, debugfs and
// the like), or nothing for a file system that keeps files. A "file" there is a switch of the
// running system: writing it changes the system, not a file, so no save may go there. Asks
// statfs of the path, or of its folder where the path names nothing yet; nothing when neither
// can be asked.
//
// devtmpfs, the kernel's /dev, is named too: a regular file made there lies among the devices
// in memory, where nobody looks for a saved file (as root, `-o /dev/newname` would make one).
// Its statfs gives tmpfs's magic (or ramfs's), so it is told by its mount instead: the mount
// of the path's device that /proc/self/mountinfo names devtmpfs; /dev/shm and any other tmpfs
// are mounts of their own. Without mountinfo it cannot be told and is not named. The devices
// in /dev never come here: a device is written directly, as any device is.
std::optional<std::string> pseudo_file_system_of(const std::string& path);

// Whether the file system of `device` (a stat's st_dev) is mounted as devtmpfs, by the mount
// table in the form of /proc/self/mountinfo at `mount_table`. False when it cannot be read.
bool is_devtmpfs_device(dev_t device, const std::string& mount_table = "/proc/self/mountinfo");
