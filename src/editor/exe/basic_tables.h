#pragma once

#include <optional>
#include <string>

#include "editor/document/side_data.h"

class byte_source;
class editor_document;

// The mines, groups and towns of the editor, read from the default files and from an
// executable, and written into one. Readers give what they read; the commands commit it to
// the document.

// The 27 group labels; every data byte 0.
enemy_group_table init_enemy_groups();

// Sets the six mines to -1 with income "0", then reads the default mines from tlx_mine.dat beside
// the program (the towns are the library's fixed names). False when that file cannot be opened; the
// mines stay unread then.
bool init_towns_and_mines(const editor_document& document, mine_table& mines);

// Default groups and mines. Nothing when the file cannot be opened. A file shorter than its
// block raises io_error.
std::optional<enemy_group_table> read_enemy_defaults(const std::string& path);
std::optional<mine_table> read_mine_defaults(const std::string& path);

// Both default files beside the program, tlx_mine.dat first; tlx_basic.dat is only read when
// that worked. The groups keep `labelled` labels; the patch flag is off.
std::optional<basic_data> load_basic_defaults(const std::string& program_dir,
                                              const enemy_group_table& labelled);

// The blocks of a build from an open executable.
mine_table read_mine_blocks(byte_source& exe, int build);
enemy_group_table read_enemy_block(byte_source& exe, int build);

// Mines, groups and whether the executable of the build carries the patch. Nothing when the
// file cannot be opened or is no longer of that build.
std::optional<basic_data> read_basic(const std::string& path, int build);

// The document's basic data into the executable of the build, then the patch (mode 1) or
// unpatch (any other mode) payload from beside the program; see write_executable_basic.
bool write_basic(const editor_document& document, const std::string& path, int build, int mode);
