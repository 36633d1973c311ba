// The session file reader on any bytes: it reads every line to the end and hands on only
// actions a line can name.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "lib/io/byte_source.h"
#include "lib/io/io_error.h"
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
    return 0;
}
