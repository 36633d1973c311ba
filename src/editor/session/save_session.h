#pragma once

#include <string>

class editor_document;

// The editor's session file: hmktlx.ini beside the program, which remembers the files in use
// for "Last Session".

// The program's folder followed by "hmktlx.ini".
std::string session_file_path(const editor_document& document);

// Writes the four lines for the files in use; a side the user loaded nothing into since
// start-up keeps the entry the previous session file had for it. When the file cannot be
// created nothing is written and nothing is shown; a failure while reading the previous file
// or writing the new one (io_error) leaves the previous file as it was.
void save_session(const editor_document& document);
