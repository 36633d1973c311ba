#pragma once

#include <cstdint>
#include <functional>
#include <string>

class byte_source;
class replacing_file;

// The session file remembers the three files in use when the window last closed: four lines
// "[hmktlx.ini]", "exe=" the game executable, "bin=" the map data file and "pcx=" the map
// picture, each ended by a carriage return and a line feed. An empty entry stands for the
// defaults.

// The first line as written. A reader does not check it.
inline constexpr const char* session_heading = "[hmktlx.ini]";

// The largest session file that is read. One the editor writes holds its heading and three
// paths, a few KB at most; a larger file is none it wrote, and is refused from its size before
// a line of it is read or acted on.
inline constexpr std::int64_t largest_session_file = std::int64_t{1} << 20;

// True when the source is larger than the largest session file.
bool is_too_large_for_session(byte_source& file);

// "The session file holds 1073741824 bytes, more than the largest one read (1048576 bytes)";
// with a name, "The session file NAME holds ...".
std::string too_large_session_text(std::int64_t size, const std::string& name = {});

// What a line of the session file names.
enum class session_kind { none, exe, bin, pcx };

// "exe", "bin" or "pcx": the key of a line of that kind; empty for none.
std::string session_key(session_kind kind);

// The three files a session file remembers; an empty path stands for the defaults.
struct session_files {
    std::string basic_file;       // the game executable
    std::string additional_file;  // the map data file
    std::string map_file;         // the map picture
};

// The session file's bytes for the files: the four lines, byte for byte.
std::string session_text(const session_files& files);

// Writes the session file for the files. False, with nothing written, when it cannot be
// created. The new file replaces the previous one only once it is complete, so a failure while
// writing (io_error) leaves the previous file as it was.
bool write_session_file(const std::string& path, const session_files& files);

// Writes the text's characters one byte each, in order; no line end is added.
void write_text(replacing_file& file, const std::string& text);

// Reads the next line into line. A line ends at a carriage return followed by a line feed,
// neither of which belongs to it; any other carriage return stays in the line together with
// the byte after it, and a line feed alone is an ordinary byte. True when the source has more
// bytes after the line. The source is read in pieces, not byte by byte; its position
// afterwards lies just past the line.
bool read_line(byte_source& file, std::string& line);

// The key is the text before the first "=" (the whole line without one) and must be exactly
// "exe", "bin" or "pcx"; the value is everything after the first "=", further "=" included.
// Any other line is of kind none with an empty value.
void parse_session_line(const std::string& line, session_kind& kind, std::string& value);

// A line that names a file: its kind (never none) and its value, empty for the defaults.
struct session_entry {
    session_kind kind = session_kind::none;
    std::string value;
};

// Reads the session file to its end and hands every entry to take as soon as its line is read,
// in the order of the file, the last line included whether or not it is ended. Lines of kind
// none are not handed on. A file larger than the largest session file raises io_error
// (too_large_session_text) before anything is read.
void read_session_entries(byte_source& file, const std::function<void(const session_entry&)>& take);

// What "Last Session" does for one line: a path opens that file through its command, an empty
// entry loads that side's defaults.
enum class session_command {
    nothing,
    open_basic,
    open_bdefaults,
    open_additional,
    open_adefaults,
    load_map,
    default_map,
};
struct session_action {
    session_command command = session_command::nothing;
    std::string path;  // handed to the open commands; empty for the others
    bool operator==(const session_action&) const = default;
};
session_action session_action_for(session_kind kind, const std::string& value);

// Reads the session file to its end and hands every entry's action to act as soon as its line
// is read, as read_session_entries does; a file too large is refused alike, before any action.
void read_session(byte_source& file, const std::function<void(const session_action&)>& act);
