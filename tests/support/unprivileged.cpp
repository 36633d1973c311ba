#include "support/unprivileged.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>

namespace {

constexpr uid_t nobody = 65534;
constexpr int cannot_drop = 77;

}  // namespace

std::string folder_others_cannot_enter(const std::string& path) {
    std::filesystem::path folder;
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
