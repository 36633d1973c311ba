// The readers of the two default files on any file: each gives its block or raises io_error.
// A loaded income reads back to the bytes it came from.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "fuzz_file.h"
#include "lib/exe/basic_data.h"
#include "lib/exe/basic_reader.h"
#include "lib/exe/income.h"
#include "lib/io/io_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    write_scratch_file(data, size);
    try {
        const auto groups = read_default_groups(scratch_file());
        if (!groups || size < enemy_block_size || (*groups)[27].data.back() != data[539]) {
            std::abort();
        }
    } catch (const io_error&) {
        if (size >= enemy_block_size) {
            std::abort();
        }
    }
    try {
        const auto mines = read_default_mines(scratch_file());
        if (!mines || size < mine_defaults_size) {
            std::abort();
        }
        for (int mine = 1; mine <= mine_count; ++mine) {
            const std::uint8_t* stored = data + mine_block_size + std::size_t{4} * (mine - 1);
            const auto bytes = income_to_bytes((*mines)[mine].income);
            if (!bytes || !std::equal(bytes->begin(), bytes->end(), stored)) {
                std::abort();
            }
        }
    } catch (const io_error&) {
        if (size >= mine_defaults_size) {
            std::abort();
        }
    }
    return 0;
}
