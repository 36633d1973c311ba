// The readers of the two default files on any file: each loads its block or raises io_error
// and changes nothing. A loaded income reads back to the bytes it came from.
#include <cstdint>
#include <cstdlib>

#include "editor/state/editor_state.h"
#include "fuzz_file.h"
#include "lib/exe/basic_data.h"
#include "lib/exe/income.h"
#include "lib/io/io_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    write_scratch_file(data, size);
    init_enemy_groups();
    for (auto& mine : state.mines) {
        mine = {-1, -1, -1, -1, -1, -1, "0"};
    }
    try {
        read_enemy_defaults(scratch_file());
        if (size < enemy_block_size || state.enemy_groups[27].data.back() != data[539]) {
            std::abort();
        }
    } catch (const io_error&) {
        if (size >= enemy_block_size || state.enemy_groups[1].data[0] != 0) {
            std::abort();
        }
    }
    try {
        read_mine_defaults(scratch_file());
        if (size < mine_defaults_size) {
            std::abort();
        }
        for (int mine = 1; mine <= mine_count; ++mine) {
            const std::uint8_t* stored = data + mine_block_size + 4 * (mine - 1);
            const auto bytes = income_to_bytes(state.mines[mine].income);
            if (!bytes || !std::equal(bytes->begin(), bytes->end(), stored)) {
                std::abort();
            }
        }
    } catch (const io_error&) {
        if (size >= mine_defaults_size || state.mines[1].income != "0") {
            std::abort();
        }
    }
    return 0;
}
