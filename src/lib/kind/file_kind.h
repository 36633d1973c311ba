#pragma once

#include <optional>
#include <string>

class byte_source;

// The kinds of file the editor's programs tell apart.
enum class file_kind {
    map_data,
    game_executable,
    pcx_picture,
    bmp_picture,
    session_file,
    data_text,  // a text export writes, of either form
    other,
};

// What the open file is, read from its content first: a known build's size and signature (the
// build's detection) make a game executable, a PCX header a PCX picture, the session heading
// at the start a session file, a BMP header a BMP picture, a text form's heading a data text.
// Only then the size: 2,304 bytes make a map data file; a build's size without its signature,
// or "MZ" at the start, a game executable of no known build. Only a file whose content and
// size say nothing is taken by its name: ending in .exe a game executable, in hmktlx.ini a
// session file. The file is read from its start and left there.
file_kind kind_of_file(byte_source& file, const std::string& name);

// The same without the name: `other` for what only a name could tell.
file_kind kind_of_content(byte_source& file);

// The kind as a user reads it: "a map data file", "a PCX picture", "a text written by export",
// "a file of no kind the editor knows".
const char* kind_text(file_kind kind);

// What a command writes over an existing file.
enum class output_kind { map_data, text, picture };

// An existing file that an output of another kind must not replace, said as a user reads it
// ("a game executable, build HMK v.1.07 US"), and whether replacing it may well be what the
// user meant (a file of no kind the editor knows, with a map), so the refusal offers --force.
struct kept_file {
    std::string what;
    bool force_may_be_meant = false;
};

// Whether the open file is to be kept from an output of that kind. Kept from every output: a
// game executable of a known build, a PCX picture, a session file. A map data file is kept
// from every output but map data; a BMP picture and a data text from map data and from the
// output of the other of the two (a picture is written over a picture, a text over a text);
// any other file, a game executable of no known build included, only from map data. Nothing
// when the output may replace it. Left at its start.
std::optional<kept_file> kind_to_keep(byte_source& file, const std::string& name,
                                      output_kind output);
