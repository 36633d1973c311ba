/*
 * Resolves one link per turn with lstat and readlink, rewriting the caller's path until it names
 * no link.
 */
#include "lib/io/followed_links.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

bool follow_links(std::string& path) {
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return true;
        }
        // The spare byte shows truncation: a target that grew since lstat fills the buffer and is
        // refused, not cut short.
        std::vector<char> target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) +
                                 1);
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size()) {
            return false;
        }
        const std::string text(target.data(), static_cast<std::size_t>(length));
        const auto slash = path.find_last_of('/');
        // A relative target counts from the link's own folder: /a/b leading to c gives /a/c.
        std::string next = text.front() == '/' || slash == std::string::npos
                               ? text
                               : path.substr(0, slash + 1) + text;
        struct stat reached {};
        if (::lstat(next.c_str(), &reached) != 0 && ::stat(path.c_str(), &reached) == 0) {
            return true;
        }
        path = std::move(next);
    }
    return false;
}
