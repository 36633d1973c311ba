#include "support/unprivileged.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t nobody = 65534;
constexpr int cannot_drop = 77;

}  // namespace

std::optional<bool> run_unprivileged(const std::function<bool()>& work) {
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
