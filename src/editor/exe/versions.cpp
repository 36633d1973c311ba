/*
 * Passes the path to detect_build and returns its answer unchanged.
 */
#include "editor/exe/versions.h"

#include "lib/exe/detection.h"

int detect_version(const std::string& path) {
    return detect_build(path);
}
