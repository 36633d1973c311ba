#include "lib/io/pseudo_file_systems.h"

#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "lib/io/temporary_files.h"

namespace {

struct pseudo_file_system {
    std::uint32_t magic;  // statfs's f_type
    const char* name;
};

// configfs and fusectl have no name in <linux/magic.h>.
constexpr std::array<pseudo_file_system, 16> pseudo_file_systems = {{
    {PROC_SUPER_MAGIC, "proc"},
    {SYSFS_MAGIC, "sysfs"},
    {CGROUP_SUPER_MAGIC, "cgroup"},
    {CGROUP2_SUPER_MAGIC, "cgroup2"},
    {DEBUGFS_MAGIC, "debugfs"},
    {TRACEFS_MAGIC, "tracefs"},
    {SECURITYFS_MAGIC, "securityfs"},
    {PSTOREFS_MAGIC, "pstore"},
    {BPF_FS_MAGIC, "bpf"},
    {0x62656570, "configfs"},
    {EFIVARFS_MAGIC, "efivarfs"},
    {0x65735543, "fusectl"},
    {BINFMTFS_MAGIC, "binfmt_misc"},
    {SELINUX_MAGIC, "selinuxfs"},
    {SMACK_MAGIC, "smackfs"},
    {DEVPTS_SUPER_MAGIC, "devpts"},
}};

// The device a mountinfo line's mount is of, and its file system's type: "36 35 98:0 /mnt1
// /mnt2 rw,noatime master:1 - ext3 /dev/root rw". Spaces in paths stand escaped (\040), so the
// " - " that ends the optional fields is the first one. False for a line of another form.
bool mount_of_line(const std::string& line, dev_t& device, std::string& type) {
    std::istringstream fields(line);
    std::string id;
    std::string parent;
    unsigned int major_number = 0;
    unsigned int minor_number = 0;
    char colon = 0;
    fields >> id >> parent >> major_number >> colon >> minor_number;
    const auto separator = line.find(" - ");
    if (!fields || colon != ':' || separator == std::string::npos) {
        return false;
    }
    device = makedev(major_number, minor_number);
    std::istringstream(line.substr(separator + 3)) >> type;
    return true;
}

}  // namespace

bool is_devtmpfs_device(dev_t device, const std::string& mount_table) {
    std::ifstream table(mount_table);
    std::string line;
    while (std::getline(table, line)) {
        dev_t mounted = 0;
        std::string type;
        if (mount_of_line(line, mounted, type) && mounted == device && type == "devtmpfs") {
            return true;
        }
    }
    return false;
}

std::optional<std::string> pseudo_file_system_of(const std::string& path) {
    // The path where it names something, else its folder, where a new file would go.
    std::string asked = path;
    struct statfs info {};
    if (::statfs(asked.c_str(), &info) != 0) {
        asked = folder_of(path);
        if (::statfs(asked.c_str(), &info) != 0) {
            return std::nullopt;
        }
    }
    const auto type = static_cast<std::uint32_t>(info.f_type);
    for (const auto& known : pseudo_file_systems) {
        if (known.magic == type) {
            return known.name;
        }
    }
    struct stat where {};
    if ((type == TMPFS_MAGIC || type == RAMFS_MAGIC) && ::stat(asked.c_str(), &where) == 0 &&
        is_devtmpfs_device(where.st_dev)) {
        return "devtmpfs";
    }
    return std::nullopt;
}
