/*
 * Applies the general backup routine to game executables. keep_first_backup is given a check that
 * runs detect_build on the backup and returns nothing when the build is the expected one, or else
 * the reason for refusing it.
 */
#include "lib/exe/executable_backup.h"

#include "lib/exe/builds.h"
#include "lib/exe/detection.h"
#include "lib/io/backup_file.h"
#include "lib/io/byte_source.h"

std::optional<std::string> keep_executable_backup(const std::string& path, int build) {
    return keep_first_backup(path, [build](byte_source& backup) -> std::optional<std::string> {
        const int found = detect_build(backup);
        if (found == build) {
            return std::nullopt;
        }
        if (found < 0) {
            return "it is no game executable of a known build: " + why_no_known_build(backup);
        }
        return std::string("it is an executable of ") + known_build_of(found).label + ", not of " +
               known_build_of(build).label + " as the executable is";
    });
}
