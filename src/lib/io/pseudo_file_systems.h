#pragma once

#include <optional>
#include <string>

// The name of the kernel's own file system the path lies on (proc, sysfs, cgroup, debugfs and
// the like), or nothing for a file system that keeps files. A "file" there is a switch of the
// running system: writing it changes the system, not a file, so no save may go there. Asks
// statfs of the path, or of its folder where the path names nothing yet; nothing when neither
// can be asked. Devices in /dev are not named: devtmpfs tells itself apart from tmpfs by no
// mark of its own, and a device there is written directly as any device is.
std::optional<std::string> pseudo_file_system_of(const std::string& path);
