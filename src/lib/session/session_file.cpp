#include "lib/session/session_file.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <span>

#include "lib/io/byte_source.h"
#include "lib/io/io_error.h"
#include "lib/io/replacing_file.h"
#include "lib/text/text_helpers.h"

namespace {

constexpr char carriage_return = '\r';
constexpr char line_feed = '\n';
const std::string line_end = "\r\n";
// A line is looked for in pieces of this size; a short line costs no more than one piece.
constexpr std::size_t piece_size = 256;

constexpr std::array<session_kind, 3> file_kinds = {session_kind::exe, session_kind::bin,
                                                    session_kind::pcx};

std::string session_line(session_kind kind, const std::string& value) {
    return session_key(kind) + "=" + value + line_end;
}

}  // namespace

std::string session_key(session_kind kind) {
    switch (kind) {
        case session_kind::exe:
            return "exe";
        case session_kind::bin:
            return "bin";
        case session_kind::pcx:
            return "pcx";
        case session_kind::none:
            break;
    }
    return {};
}

std::string session_text(const session_files& files) {
    return session_heading + line_end + session_line(session_kind::exe, files.basic_file) +
           session_line(session_kind::bin, files.additional_file) +
           session_line(session_kind::pcx, files.map_file);
}

bool write_session_file(const std::string& path, const session_files& files) {
    replacing_file file;
    if (!file.open(path)) {
        return false;
    }
    write_text(file, session_text(files));
    file.commit();
    return true;
}

void write_text(replacing_file& file, const std::string& text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    file.write_bytes(std::span<const std::uint8_t>(bytes, text.size()));
}

bool read_line(byte_source& file, std::string& line) {
    line.clear();
    std::array<char, piece_size> piece{};
    // True when the piece before ended in a carriage return whose partner is still to come.
    bool after_carriage_return = false;
    while (true) {
        const std::int64_t piece_start = file.position();
        const std::size_t count =
            file.read_some({reinterpret_cast<std::uint8_t*>(piece.data()), piece.size()});
        if (count == 0) {
            // A carriage return as the file's last byte belongs to the line.
            if (after_carriage_return) {
                line += carriage_return;
            }
            return false;
        }
        // Where the line's carriage return and line feed end in this piece, or 0 while the
        // line goes on.
        std::size_t line_stop = 0;
        std::size_t at = 0;
        if (after_carriage_return) {
            after_carriage_return = false;
            if (piece[0] == line_feed) {
                line_stop = 1;
            } else {
                // The byte after a lone carriage return is kept as it is, even another one.
                line += carriage_return;
                line += piece[0];
                at = 1;
            }
        }
        while (line_stop == 0 && at < count) {
            const auto* found = static_cast<const char*>(
                std::memchr(piece.data() + at, carriage_return, count - at));
            const std::size_t stop =
                found == nullptr ? count : static_cast<std::size_t>(found - piece.data());
            line.append(piece.data() + at, stop - at);
            if (stop + 1 >= count) {
                after_carriage_return = stop + 1 == count;
                break;
            }
            if (piece[stop + 1] == line_feed) {
                line_stop = stop + 2;
            } else {
                line.append(piece.data() + stop, 2);
                at = stop + 2;
            }
        }
        if (line_stop != 0) {
            // The bytes of the piece after the line are the next line's.
            const std::int64_t next = piece_start + static_cast<std::int64_t>(line_stop);
            file.seek(next);
            return line_stop < count || next < file.size();
        }
        if (line.size() <= piece.size()) {
            // A line longer than a piece: the rest goes into one block of what the file has
            // left, instead of a copy for every doubling of the line.
            const auto rest = static_cast<std::size_t>(file.size() - file.position());
            line.reserve(line.size() + rest + 1);
        }
    }
}

void parse_session_line(const std::string& line, session_kind& kind, std::string& value) {
    const auto equals = line.find('=');
    const std::string key = line.substr(0, equals);
    kind = session_kind::none;
    value.clear();
    for (const session_kind file_kind : file_kinds) {
        if (key == session_key(file_kind)) {
            kind = file_kind;
            value = equals == std::string::npos ? std::string() : line.substr(equals + 1);
        }
    }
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

bool is_too_large_for_session(byte_source& file) {
    return file.size() > largest_session_file;
}

std::string too_large_session_text(std::int64_t size, const std::string& name) {
    return "The session file " + (name.empty() ? "" : name + " ") + "holds " + decimal_text(size) +
           " bytes, more than the largest one read (" + decimal_text(largest_session_file) +
           " bytes)";
}

void read_session_entries(byte_source& file,
                          const std::function<void(const session_entry&)>& take) {
    if (is_too_large_for_session(file)) {
        throw io_error(too_large_session_text(file.size()));
    }
    bool more = true;
    std::string line;
    while (more) {
        more = read_line(file, line);
        session_entry entry;
        parse_session_line(line, entry.kind, entry.value);
        if (entry.kind != session_kind::none) {
            take(entry);
        }
    }
}

void read_session(byte_source& file, const std::function<void(const session_action&)>& act) {
    read_session_entries(file, [&act](const session_entry& entry) {
        act(session_action_for(entry.kind, entry.value));
    });
}
