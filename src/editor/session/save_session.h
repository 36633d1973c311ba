#pragma once

#include <string>

// The editor's session file: hmktlx.ini beside the program, which remembers state.basic_file,
// state.additional_file and state.map_file for "Last Session".

// state.program_dir followed by "hmktlx.ini".
std::string session_file_path();

// Writes the four lines for the files in use; a side the user loaded nothing into since
// start-up keeps the entry the previous session file had for it. When the file cannot be
// created nothing is written and nothing is shown; a failure while reading the previous file
// or writing the new one (io_error) leaves the previous file as it was.
void save_session();
