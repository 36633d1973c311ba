/*
 * Reads back what the last session file named and chooses, separately for each side, between that
 * entry and the file now in use when the next one is written.
 */
#include "lib/session/remembered_session.h"

namespace {

const std::string& kept_or_in_use(bool loaded, const std::optional<std::string>& previous,
                                  const std::string& in_use) {
    // A previous entry with an empty value still counts as an entry and is kept; only a missing
    // one gives way to the file in use.
    return loaded || !previous ? in_use : *previous;
}

}  // namespace

session_entries last_session_entries(byte_source& file) {
    session_entries entries;
    // Tested first because read_session_entries raises io_error for such a file.
    if (is_too_large_for_session(file)) {
        return entries;
    }
    read_session_entries(file, [&entries](const session_entry& entry) {
        switch (entry.kind) {
            case session_kind::exe:
                // A later line of the same kind overwrites the earlier one.
                entries.exe = entry.value;
                break;
            case session_kind::bin:
                entries.bin = entry.value;
                break;
            case session_kind::pcx:
                entries.pcx = entry.value;
                break;
            case session_kind::none:
                break;
        }
    });
    return entries;
}

session_files files_to_remember(const session_files& in_use, const loaded_sides& loaded,
                                const session_entries& previous) {
    return {kept_or_in_use(loaded.basic, previous.exe, in_use.basic_file),
            kept_or_in_use(loaded.additional, previous.bin, in_use.additional_file),
            kept_or_in_use(loaded.map, previous.pcx, in_use.map_file)};
}
