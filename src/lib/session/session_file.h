#pragma once

#include <functional>
#include <string>

class byte_source;
class replacing_file;

// The session file hmktlx.ini beside the program remembers the three files in use when the
// window last closed: four lines "[hmktlx.ini]", "exe=" basic_file, "bin=" additional_file and
// "pcx=" map_file, each ended by a carriage return and a line feed.

// What a line of the session file names.
enum class session_kind { none, exe, bin, pcx };

// Writes the text's characters one byte each, in order; no line end is added.
void write_text(replacing_file& file, const std::string& text);

// Reads the next line into line. A line ends at a carriage return followed by a line feed,
// neither of which belongs to it; any other carriage return stays in the line together with
// the byte after it, and a line feed alone is an ordinary byte. True when the file has more
// bytes after the line. The file is read through a source that reads ahead in chunks
// (file_source), so a session file costs a system call per chunk, not per byte; its position
// afterwards lies just past the line.
bool read_line(byte_source& file, std::string& line);

// The key is the text before the first "=" (the whole line without one) and must be exactly
// "exe", "bin" or "pcx"; the value is everything after the first "=", further "=" included.
// Any other line is of kind none with an empty value.
void parse_session_line(const std::string& line, session_kind& kind, std::string& value);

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

// Reads the open session file to its end and hands every line's action to act as soon as the
// line is read, in the order of the file, the last line included whether or not it is ended.
// Lines of kind none do nothing and are not handed on.
void read_session(byte_source& file, const std::function<void(const session_action&)>& act);

// program_dir followed by "hmktlx.ini".
std::string session_file_path();

// Writes the four lines for the files in use. The new file replaces the previous one only
// once it is complete: when it cannot be created nothing is written and nothing is shown,
// and a failure while writing leaves the previous file as it was.
void save_session();
