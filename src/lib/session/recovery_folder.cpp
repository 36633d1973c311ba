/*
 * Finds and makes the user's folder for recovery files, names new sessions and lists the sessions
 * that have files there. The path comes from the environment, with the account database as a
 * fallback for the home folder, and is handed to the other functions as an argument, so nothing is
 * kept between calls. Listing goes by file names alone: it opens no file and tries no lock, so
 * telling a running session from one that is over is left to the caller.
 */
#include "lib/session/recovery_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <random>
#include <set>
#include <utility>

#include "lib/io/io_error.h"

namespace {

bool is_full_path(const char* path) {
    return path != nullptr && path[0] == '/';
}

std::string account_home() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an account entry gives a result of 0 with found left null, so both are
    // tested. The entry's strings lie in buffer, so the home folder is copied out before buffer
    // goes.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    return {};
}

// The name must be longer than the ending, so a file called just ".lock" gives no session with an
// empty name.
bool has_session_ending(const std::string& text, const std::string& end) {
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

std::optional<std::string> recovery_folder_for(const char* state_home, const char* home) {
    if (is_full_path(state_home)) {
        return std::string(state_home) + "/hmktlx";
    }
    if (is_full_path(home)) {
        return std::string(home) + "/.local/state/hmktlx";
    }
    return std::nullopt;
}

std::optional<std::string> recovery_folder() {
    const char* home = std::getenv("HOME");
    // Kept in a local because its c_str() must stay valid through the call below.
    const std::string from_account = is_full_path(home) ? std::string() : account_home();
    return recovery_folder_for(std::getenv("XDG_STATE_HOME"),
                               from_account.empty() ? home : from_account.c_str());
}

void make_recovery_folder(const std::string& folder) {
    std::string made;
    std::size_t from = 0;
    while (from != std::string::npos) {
        // Searching from one past the last slash yields each parent before its child: "/a/b" gives
        // "/a", then "/a/b", and the last round ends the loop with npos.
        const std::size_t next = folder.find('/', from + 1);
        made = folder.substr(0, next);
        from = next;
        if (made.empty() || made == "/") {
            continue;
        }
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
            throw io_error("The folder " + made +
                           " for the recovery of unsaved edits cannot be "
                           "made: " +
                           std::strerror(errno));
        }
    }
    // EEXIST is also what mkdir reports for a plain file of that name, so only this check shows
    // that a folder is there.
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        throw io_error("The recovery of unsaved edits needs a folder at " + folder +
                       ", and something else stands there");
    }
}

std::string new_session_name() {
    std::random_device seed;
    std::mt19937_64 generator(
        (std::uint64_t{seed()} << 32) ^ seed() ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    // Sixteen hexadecimal digits and the closing zero.
    char part[17];
    std::snprintf(part, sizeof part, "%016llx", static_cast<unsigned long long>(generator()));
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    return "session-" + std::to_string(::getpid()) + "-" + std::to_string(seconds) + "-" + part;
}

sessions_in_folder sessions_in(const std::string& folder) {
    std::set<std::string> recoveries;
    std::set<std::string> locks;
    std::error_code error;
    // A missing folder sets error and skips the loop; a failure midway ends it with the names
    // found so far.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        for (const auto& [ending, names] : {std::pair{std::string(".recovery"), &recoveries},
                                            std::pair{std::string(".lock"), &locks}}) {
            if (has_session_ending(name, ending)) {
                names->insert(name.substr(0, name.size() - ending.size()));
            }
        }
    }
    sessions_in_folder found;
    found.with_recovery.assign(recoveries.begin(), recoveries.end());
    // Needs both ranges sorted, which the sets ensure: locks a and b with recovery b leave a.
    std::set_difference(locks.begin(), locks.end(), recoveries.begin(), recoveries.end(),
                        std::back_inserter(found.lock_only));
    return found;
}
