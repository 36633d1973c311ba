#include "lib/io/pseudo_file_systems.h"

#include <linux/magic.h>
#include <sys/statfs.h>

#include <array>
#include <cstdint>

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

}  // namespace

std::optional<std::string> pseudo_file_system_of(const std::string& path) {
    struct statfs info {};
    if (::statfs(path.c_str(), &info) != 0 && ::statfs(folder_of(path).c_str(), &info) != 0) {
        return std::nullopt;
    }
    const auto type = static_cast<std::uint32_t>(info.f_type);
    for (const auto& known : pseudo_file_systems) {
        if (known.magic == type) {
            return known.name;
        }
    }
    return std::nullopt;
}
