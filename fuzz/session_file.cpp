// The session file reader on any bytes: it reads every line to the end and hands on only
// actions a line can name. What the close keeps of the file for a side the user loaded nothing
// into is the value of that side's last line, as "Last Session" would leave it.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "lib/io/byte_source.h"
#include "lib/io/io_error.h"
#include "lib/session/remembered_session.h"
#include "lib/session/session_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    memory_source source(std::span<const std::uint8_t>(data, size));
    std::size_t path_bytes = 0;
    try {
        read_session(source, [&](const session_action& action) {
            if (action.command == session_command::nothing) {
                std::abort();
            }
            path_bytes += action.path.size();
        });
    } catch (const io_error&) {
        std::abort();
    }
    // Every path is taken from the file's own bytes, after its key and "=".
    if (path_bytes > size) {
        std::abort();
    }

    memory_source again(std::span<const std::uint8_t>(data, size));
    std::string last[3];
    bool named[3] = {false, false, false};
    read_session_entries(again, [&](const session_entry& entry) {
        const int side = static_cast<int>(entry.kind) - static_cast<int>(session_kind::exe);
        last[side] = entry.value;
        named[side] = true;
    });
    memory_source previous(std::span<const std::uint8_t>(data, size));
    const session_files in_use{"in use exe", "in use bin", "in use pcx"};
    const session_files kept = files_to_remember(in_use, {}, last_session_entries(previous));
    const std::string* kept_sides[3] = {&kept.basic_file, &kept.additional_file, &kept.map_file};
    const std::string* used_sides[3] = {&in_use.basic_file, &in_use.additional_file,
                                        &in_use.map_file};
    for (int side = 0; side < 3; ++side) {
        if (*kept_sides[side] != (named[side] ? last[side] : *used_sides[side])) {
            std::abort();
        }
    }
    const session_files loaded = files_to_remember(in_use, {true, true, true}, {});
    if (loaded.basic_file != in_use.basic_file || loaded.map_file != in_use.map_file) {
        std::abort();
    }
    return 0;
}
