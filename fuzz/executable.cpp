// Detection and the block readers of the game executable. The first byte picks a build; the
// file is a sparse file of that build's exact size with the rest of the input laid over the
// places the editor reads (signature, mine, income and enemy blocks, patch marker), so that
// detection passes often and the readers see arbitrary blocks. With the lowest bit of the
// first byte set, the file is the bare input instead: the reader must refuse it as not of
// that build, and the block readers run on it directly must end in io_error, not read out of
// bounds.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "editor/state/editor_state.h"
#include "fuzz_file.h"
#include "lib/exe/basic_data.h"
#include "lib/exe/detection.h"
#include "lib/exe/income.h"
#include "lib/exe/versions.h"
#include "lib/io/byte_file.h"
#include "lib/io/io_error.h"

namespace {

// Writes the input's bytes, in order, over the places the readers look at.
void lay_over(int build, const std::uint8_t* data, std::size_t size) {
    const auto& version = state.versions[build];
    const std::int64_t places[][2] = {
        {version.signature_offset, static_cast<std::int64_t>(version.signature.size())},
        {mine_block_of(build), static_cast<std::int64_t>(mine_block_size)},
        {income_block_of(build), static_cast<std::int64_t>(income_block_size)},
        {enemy_block_of(build), static_cast<std::int64_t>(enemy_block_size)},
        {patch_entry_of(build, marker_entry_of(build)).exe_offset, 7},
    };
    const int fd = ::open(scratch_file().c_str(), O_WRONLY | O_TRUNC);
    if (fd < 0 || ::ftruncate(fd, version.file_size) != 0) {
        std::abort();
    }
    std::size_t taken = 0;
    for (const auto& place : places) {
        const std::size_t count =
            std::min<std::size_t>(static_cast<std::size_t>(place[1]), size - taken);
        if (count > 0 &&
            ::pwrite(fd, data + taken, count, place[0]) != static_cast<ssize_t>(count)) {
            std::abort();
        }
        taken += count;
    }
    ::close(fd);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    init_versions();
    init_version_offsets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const int build = data[0] / 2 % build_count + 1;
    const bool bare = (data[0] & 1) != 0;
    if (bare) {
        write_scratch_file(data + 1, size - 1);
    } else {
        lay_over(build, data + 1, size - 1);
    }
    detect_version(scratch_file());
    const bool recognised = state.version_index == build;
    if (state.version_index != -1 && (bare || !recognised)) {
        // A bare input is never of a build's size here (the fuzzer's inputs are far
        // smaller), and a laid-over file can only be its own build.
        std::abort();
    }
    // Read as that build, whatever detection said: the reader checks again and reads only a
    // file that still is that build.
    state.version_index = build;
    const auto mines_before = state.mines;
    bool patched = false;
    if (read_basic(scratch_file(), patched) != recognised) {
        std::abort();
    }
    if (!recognised && state.mines != mines_before) {
        std::abort();
    }
    for (int mine = 1; mine <= mine_count && recognised; ++mine) {
        if (!income_to_bytes(state.mines[mine].income)) {
            std::abort();
        }
    }
    if (bare) {
        // The block readers on their own, on a file far too short for the build's blocks:
        // each raises io_error and stores nothing.
        byte_file exe;
        if (!exe.open_existing(scratch_file())) {
            std::abort();
        }
        for (bool (*reader)(byte_file&) : {read_mine_blocks, read_enemy_block, is_patched}) {
            try {
                reader(exe);
                std::abort();
            } catch (const io_error&) {
            }
        }
        if (state.mines != mines_before) {
            std::abort();
        }
    }
    return 0;
}
