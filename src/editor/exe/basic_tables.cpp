#include "editor/exe/basic_tables.h"

#include "editor/state/editor_state.h"
#include "lib/exe/basic_data.h"
#include "lib/exe/basic_reader.h"
#include "lib/exe/detection.h"
#include "lib/exe/write_basic.h"
#include "lib/io/byte_file.h"
#include "lib/io/byte_source.h"
#include "lib/io/data_files.h"

namespace {

// A group's label is fixed at start-up; only its bytes come from a file.
void store_group_data(const enemy_group_table& groups) {
    for (int group = 1; group <= enemy_group_count; ++group) {
        state.enemy_groups[group].data = groups[group].data;
    }
}

}  // namespace

void init_enemy_groups() {
    state.enemy_groups = labelled_enemy_groups();
}

bool init_towns_and_mines() {
    for (int town = 0; town < town_count; ++town) {
        state.towns[town] = town_names[static_cast<std::size_t>(town)];
    }
    for (auto& mine : state.mines) {
        mine = unread_mine;
    }
    return read_mine_defaults(state.program_dir + mine_defaults_name);
}

bool read_enemy_defaults(const std::string& path) {
    const auto groups = read_default_groups(path);
    if (!groups) {
        return false;
    }
    store_group_data(*groups);
    return true;
}

bool read_mine_defaults(const std::string& path) {
    const auto mines = read_default_mines(path);
    if (!mines) {
        return false;
    }
    state.mines = *mines;
    return true;
}

bool load_basic_defaults() {
    return read_mine_defaults(state.program_dir + mine_defaults_name) &&
           read_enemy_defaults(state.program_dir + enemy_defaults_name);
}

bool read_mine_blocks(byte_source& exe) {
    state.mines = read_mines(exe, state.version_index);
    return true;
}

bool read_enemy_block(byte_source& exe) {
    store_group_data(read_enemy_groups(exe, state.version_index));
    return true;
}

bool read_basic(const std::string& path, bool& patched) {
    byte_file exe;
    if (!exe.open_for_reading(path)) {
        return false;
    }
    // The file may have been replaced since its build was recognised. Read it only while it
    // still is that build, so every block lies inside it and the tables are never left half
    // replaced by a file that ends early.
    file_source source(exe);
    if (!is_of_build(source, state.version_index)) {
        close_checked(exe);
        return false;
    }
    read_mine_blocks(source);
    read_enemy_block(source);
    patched = is_patched(source, state.version_index);
    close_checked(exe);
    return true;
}

bool write_basic(const std::string& path, int mode) {
    return write_executable_basic(path, state.version_index, {state.mines, state.enemy_groups},
                                  mode == 1, state.program_dir);
}
