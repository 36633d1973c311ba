/*
 * Stands between the editor's tables and the library that reads and writes the files. Reading
 * gives back new tables or nothing and leaves the document alone, so a failed read cannot leave
 * half its data there; writing takes the tables from the document. Directory and file name are
 * joined as they stand, so program_dir has to end in a separator.
 */
#include "editor/exe/basic_tables.h"

#include "editor/document/editor_document.h"
#include "lib/exe/basic_data.h"
#include "lib/exe/basic_reader.h"
#include "lib/exe/detection.h"
#include "lib/exe/write_basic.h"
#include "lib/io/byte_file.h"
#include "lib/io/byte_source.h"
#include "lib/io/data_files.h"

namespace {

// A group's label is fixed at start-up; only its bytes come from a file.
enemy_group_table with_labels(const enemy_group_table& read, const enemy_group_table& labelled) {
    // Slot 0 lies outside the loop and keeps what the labelled table has there.
    enemy_group_table groups = labelled;
    for (int group = 1; group <= enemy_group_count; ++group) {
        groups[group].data = read[group].data;
    }
    return groups;
}

}  // namespace

enemy_group_table init_enemy_groups() {
    return labelled_enemy_groups();
}

bool init_towns_and_mines(const editor_document& document, mine_table& mines) {
    for (auto& mine : mines) {
        // Every slot is set first, so no older values remain in the table when the file cannot be
        // opened.
        mine = unread_mine;
    }
    const auto read = read_mine_defaults(document.context().program_dir + mine_defaults_name);
    if (read) {
        mines = *read;
    }
    return read.has_value();
}

std::optional<enemy_group_table> read_enemy_defaults(const std::string& path) {
    return read_default_groups(path);
}

std::optional<mine_table> read_mine_defaults(const std::string& path) {
    return read_default_mines(path);
}

// Gives both tables or neither: mines already read are dropped when the file of the groups cannot
// be opened.
std::optional<basic_data> load_basic_defaults(const std::string& program_dir,
                                              const enemy_group_table& labelled) {
    const auto mines = read_mine_defaults(program_dir + mine_defaults_name);
    if (!mines) {
        return std::nullopt;
    }
    const auto groups = read_enemy_defaults(program_dir + enemy_defaults_name);
    if (!groups) {
        return std::nullopt;
    }
    return basic_data{*mines, with_labels(*groups, labelled), false};
}

mine_table read_mine_blocks(byte_source& exe, int build) {
    return read_mines(exe, build);
}

enemy_group_table read_enemy_block(byte_source& exe, int build) {
    return read_enemy_groups(exe, build);
}

// An empty result stands both for a file that does not open and for one of another build; the
// caller cannot tell them apart.
std::optional<basic_data> read_basic(const std::string& path, int build) {
    byte_file exe;
    if (!exe.open_for_reading(path)) {
        return std::nullopt;
    }
    // The file may have been replaced since its build was recognised. Read it only while it
    // still is that build, so every block lies inside it.
    file_source source(exe);
    if (!is_of_build(source, build)) {
        close_checked(exe);
        return std::nullopt;
    }
    basic_data read;
    read.mines = read_mine_blocks(source, build);
    read.enemy_groups = read_enemy_block(source, build);
    read.patched = is_patched(source, build);
    close_checked(exe);
    return read;
}

bool write_basic(const editor_document& document, const std::string& path, int build, int mode) {
    const basic_data& basic = document.basic();
    // The patch state to write comes from mode alone. basic.patched is not passed on, so a caller
    // that wants to keep it has to choose the mode to match.
    return write_executable_basic(path, build, {basic.mines, basic.enemy_groups}, mode == 1,
                                  document.context().program_dir);
}
