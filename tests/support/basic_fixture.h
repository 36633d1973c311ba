#pragma once

#include "lib/exe/basic_data.h"
#include "lib/exe/basic_types.h"

// Basic data whose mines stand apart (mine m at column m, row m + 1, town m, income 1000) and
// whose groups carry the editor's labels and zero bytes.
inline basic_settings sample_settings() {
    basic_settings settings;
    settings.enemy_groups = labelled_enemy_groups();
    for (int mine = 1; mine <= mine_count; ++mine) {
        settings.mines[mine] = {mine, 0, mine + 1, 0, mine, 0, "1000"};
    }
    return settings;
}
