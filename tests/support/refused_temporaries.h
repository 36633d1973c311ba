#pragma once

#include <sys/types.h>

#include <cerrno>
#include <string>

// Stands in for the maker of unnamed temporary files on a file system that has none, as the
// system says it: the saver then takes a named one.
inline int refuse_unnamed(const std::string&, mode_t) {
    errno = EOPNOTSUPP;
    return -1;
}
