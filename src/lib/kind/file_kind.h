#pragma once

#include <optional>
#include <string>

class byte_source;

// The kinds of file the editor's programs tell apart, each by its size, its first bytes or its
// name.
enum class file_kind { map_data, game_executable, pcx_picture, session_file, other };

// What the open file is: 2,304 bytes make a map data file; a known build's size, "MZ" at the
// start or the name ending in .exe a game executable (of a known build or not); the first
// byte 10 a PCX picture; the session heading at the start or the session file's name a session
// file. The file is read from its start and left there.
file_kind kind_of_file(byte_source& file, const std::string& name);

// What the open file is when output of another kind must not replace it: a game executable of
// a known build, a PCX picture or a session file, said as a user reads it ("a game executable,
// build HMK v.1.07 US"). Nothing for any other file. Left at its start.
std::optional<std::string> kind_to_keep(byte_source& file, const std::string& name);
