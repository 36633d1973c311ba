/*
 * Looks a name up through glob when it holds a wildcard, otherwise through lstat.
 */
#include "lib/io/file_exists.h"

#include <glob.h>
#include <sys/stat.h>

bool file_exists(const std::string& name) {
    if (name.empty()) {
        return false;
    }
    if (name.find_first_of("*?") != std::string::npos) {
        glob_t matches{};
        const bool found =
            ::glob(name.c_str(), GLOB_NOSORT, nullptr, &matches) == 0 && matches.gl_pathc > 0;
        ::globfree(&matches);
        return found;
    }
    struct stat info {};
    // lstat does not follow links, so a dangling one counts.
    return ::lstat(name.c_str(), &info) == 0;
}
