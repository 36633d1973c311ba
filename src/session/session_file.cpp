/*
 * Saves the names of the open executable, map data file and picture as "key=value" lines, and
 * turns such lines back into actions. On reading, each line goes through read_line(),
 * parse_session_line() and session_action_for(), and what comes out is handed to the caller's
 * function, so nothing is opened here. On saving, the names come from the shared state. An empty
 * name is written too and reads back as the command for the default.
 */
#include "session/session_file.h"

#include <cstdint>
#include <span>

#include "core/byte_file.h"
#include "core/declarations.h"
#include "core/replacing_file.h"
#include "core/startup.h"

namespace {

constexpr char carriage_return = '\r';
constexpr char line_feed = '\n';
// Has to be the pair read_line() splits at: lines ended by a line feed alone would be read back as
// one.
const std::string line_end = "\r\n";

}  // namespace

void write_text(replacing_file& file, const std::string& text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    file.write_bytes(std::span<const std::uint8_t>(bytes, text.size()));
}

// Returns whether bytes are left after this line, not whether one was read. "a\r\nb" gives "a"
// with true, then "b" with false; a file that ends in a line end gives no extra empty line, and an
// empty file gives one empty line with false.
bool read_line(byte_file& file, std::string& line) {
    line.clear();
    while (!file.at_end()) {
        const char c = static_cast<char>(file.read_byte());
        // A carriage return as the very last byte has nothing after it to test and is kept as
        // text.
        if (c == carriage_return && !file.at_end()) {
            const char d = static_cast<char>(file.read_byte());
            if (d == line_feed) {
                break;
            }
            // The byte after a lone carriage return is kept as it is, even another one.
            line += c;
            line += d;
        } else {
            line += c;
        }
    }
    return !file.at_end();
}

void parse_session_line(const std::string& line, session_kind& kind, std::string& value) {
    // Only the first equals sign splits, so "exe=a=b.exe" has the value "a=b.exe". Without one the
    // whole line is the key: "exe" alone counts as "exe=". Keys match exactly, case and spaces
    // included.
    const auto equals = line.find('=');
    const std::string key = line.substr(0, equals);
    if (key == "exe") {
        kind = session_kind::exe;
    } else if (key == "bin") {
        kind = session_kind::bin;
    } else if (key == "pcx") {
        kind = session_kind::pcx;
    } else {
        kind = session_kind::none;
        value.clear();
        return;
    }
    value = equals == std::string::npos ? std::string() : line.substr(equals + 1);
}

session_action session_action_for(session_kind kind, const std::string& value) {
    const bool named = !value.empty();
    switch (kind) {
        case session_kind::exe:
            return named ? session_action{session_command::open_basic, value}
                         : session_action{session_command::open_bdefaults, {}};
        case session_kind::bin:
            return named ? session_action{session_command::open_additional, value}
                         : session_action{session_command::open_adefaults, {}};
        case session_kind::pcx:
            return named ? session_action{session_command::load_map, value}
                         : session_action{session_command::default_map, {}};
        case session_kind::none:
            break;
    }
    return {};
}

void read_session(byte_file& file, const std::function<void(const session_action&)>& act) {
    bool more = true;
    std::string line;
    // The line is handled before the flag is tested again, so a last line without a line end still
    // counts. The heading line has no known key and causes no action. A repeated key acts each
    // time, in file order.
    while (more) {
        more = read_line(file, line);
        session_kind kind = session_kind::none;
        std::string value;
        parse_session_line(line, kind, value);
        const session_action action = session_action_for(kind, value);
        if (action.command != session_command::nothing) {
            act(action);
        }
    }
}

std::string session_file_path() {
    // Joined with nothing between, so a separator must already be in one of the two.
    return state.program_dir + session_file_name;
}

void save_session() {
    replacing_file file;
    // A session that cannot be opened for writing is given up without a message or an exception.
    if (!file.open(session_file_path())) {
        return;
    }
    write_text(file, "[hmktlx.ini]" + line_end);
    write_text(file, "exe=" + state.basic_file + line_end);
    write_text(file, "bin=" + state.additional_file + line_end);
    write_text(file, "pcx=" + state.map_file + line_end);
    file.commit();
}
