/*
 * Lets tests see file permissions take effect although they run as root, in two ways.
 * run_unprivileged forks a child that becomes another user for good and hands its result back as
 * an exit status. file_permissions_count stays in the process and switches off two capabilities of
 * the calling thread until it is destroyed.
 */
#include "support/unprivileged.h"

#include <grp.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iostream>

namespace {

constexpr uid_t nobody = 65534;
// Differs from the 0 and 1 that carry the work's result, so the parent can tell a failed drop from
// failed work.
constexpr int cannot_drop = 77;
constexpr std::uint32_t permission_powers = (1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH);

// The calling thread's effective powers, the first 32 of them, which hold those over
// permissions; false when they cannot be read or set.
bool change_permission_powers(bool keep) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0) {
        return false;
    }
    // Dropping clears only the effective set. The permitted set keeps the powers, and restoring
    // copies them back from there.
    data[0].effective = keep ? data[0].effective | (data[0].permitted & permission_powers)
                             : data[0].effective & ~permission_powers;
    return ::syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

std::string folder_others_cannot_enter(const std::string& path) {
    std::filesystem::path folder;
    // The last part of the path is not checked, so run_unprivileged appends a made-up "file" to
    // have the temporary folder itself looked at.
    for (const auto& part : std::filesystem::absolute(path).parent_path()) {
        folder /= part;
        struct stat info {};
        if (::stat(folder.c_str(), &info) != 0 || (info.st_mode & S_IXOTH) == 0) {
            return folder.string();
        }
    }
    return {};
}

std::optional<bool> run_unprivileged(const std::function<bool()>& work) {
    const std::string closed =
        folder_others_cannot_enter(std::filesystem::temp_directory_path() / "file");
    if (!closed.empty()) {
        std::cerr << "The user nobody cannot enter " << closed
                  << ", on the way to the tests' temporary folders (TMPDIR chooses another)\n";
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        return std::nullopt;
    }
    if (child == 0) {
        // The groups must go before the user: after setuid the process may no longer change them.
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0 ||
            ::geteuid() == 0) {
            ::_exit(cannot_drop);
        }
        bool result = false;
        try {
            result = work();
        } catch (...) {
            result = false;
        }
        ::_exit(result ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) == cannot_drop) {
        return std::nullopt;
    }
    return WEXITSTATUS(status) == 0;
}

file_permissions_count::file_permissions_count() {
    // Here dropped_ stays false, so the destructor leaves the thread's powers alone.
    if (::geteuid() != 0) {
        in_force_ = true;
        return;
    }
    dropped_ = change_permission_powers(false);
    in_force_ = dropped_;
    if (!dropped_) {
        std::cerr << "This thread's power over file permissions cannot be given up: "
                  << std::strerror(errno) << "\n";
    }
}

file_permissions_count::~file_permissions_count() {
    if (dropped_) {
        change_permission_powers(true);
    }
}
