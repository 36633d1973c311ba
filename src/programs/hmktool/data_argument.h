#pragma once

#include <optional>
#include <string>
#include <variant>

#include "lib/exe/basic_types.h"
#include "lib/map/sector_record.h"

class byte_source;

// What a command reads from a file named on its command line, whichever of its forms the file
// has: a map data file (2,304 bytes) or its text (heading "map data") give a map; a game
// executable of a known build or a basic data text (heading "basic data") give basic data.
struct basic_argument {
    basic_settings settings;
    std::optional<bool> patched;  // known only for an executable
};
using data_argument = std::variant<sector_table, basic_argument>;

// Which of the four forms a file held: a command that writes its result in the form of an
// input (merge) asks.
enum class data_form { map_file, map_text, executable, basic_text };
struct data_file {
    data_argument data;
    data_form form = data_form::map_file;
    std::string text;  // the whole text, for the two text forms
    int build = 0;     // the build, for an executable
};

// The one decision what a file holds, for every command that reads map or basic data, taken
// from the file's kind (kind_of_content): a map data file, a game executable of a known
// build, a text with the heading "map data" or "basic data" (read, so a text with an error
// raises tool_error naming its line, and one above its form's largest its size). Nothing for
// any other file; not_data_refusal() then says what it is not.
std::optional<data_file> read_data_source(const std::string& path, byte_source& source);
// The form alone, by the same rules, without reading the data.
std::optional<data_form> form_of_source(byte_source& source);
// The refusal of a file that holds neither form, of map data (map_wanted) or of either data.
std::string not_data_refusal(const std::string& path, byte_source& source, bool map_wanted);

// The file's data and its form, read as read_data_argument reads it.
data_file read_data_file(const std::string& path);

// Reads the file without write access. Raises tool_error (exit status 2) when it cannot be
// read, holds neither form, or is a text with an error (named with its line).
data_argument read_data_argument(const std::string& path);

// A map, from a map data file or its text; anything else raises tool_error as above.
sector_table read_map_argument(const std::string& path);
// The same with the form it came in (and the text, for a text).
data_file read_map_file(const std::string& path);

// The text of a file that a command reads only as text (import): the whole text when its
// heading names a form, else its first bytes, where the heading is missing. A map data file
// or a game executable is refused naming export, the command that writes its text; a picture
// or a session file naming what it is; a text larger than the largest of its form with its
// size, unread.
std::string read_text_input(const std::string& path);

// The largest input of the commands that read map or basic data: the largest game executable
// of a known build or the largest text, whichever is larger. A stream is read up to it.
std::int64_t largest_data_input();
// The largest text of either form: import reads a stream up to it.
std::int64_t largest_text_input();
