#pragma once

#include <array>
#include <cstdint>

// The five known builds of the game executable, numbered 1 to 5. Every build-specific number
// lives in builds.cpp.
inline constexpr int build_count = 5;
inline constexpr int patch_entry_count = 10;

// One area the patch overwrites: where it lies in the executable, where its bytes lie in a
// payload file and how many there are. An entry of length 0 is not used by the build.
struct patch_entry {
    std::int32_t exe_offset = 0;
    std::int32_t source_offset = 0;
    std::int32_t length = 0;
};

// What the editor knows of one build: how it is recognised and where it keeps its blocks.
struct known_build {
    const char* label;  // as the editor shows it, "HMK v.1.07 US"
    std::int32_t signature_offset;
    std::int32_t file_size;
    std::int32_t mine_block;
    std::int32_t income_block;
    std::int32_t enemy_block;
    int marker_entry;  // the entry whose area begins with "map.bin" once the patch is applied
    std::array<patch_entry, patch_entry_count> patches;  // entries 1..10
};

// "Release" in UTF-16LE, without a terminating zero: the signature of every build, compared
// as raw bytes.
inline constexpr std::array<std::uint8_t, 14> release_signature = {
    0x52, 0x00, 0x65, 0x00, 0x6C, 0x00, 0x65, 0x00, 0x61, 0x00, 0x73, 0x00, 0x65, 0x00};

// The facts of build 1..5.
const known_build& known_build_of(int build);

// Single facts by name.
patch_entry patch_entry_of(int build, int entry);
std::int32_t mine_block_of(int build);
std::int32_t income_block_of(int build);
std::int32_t enemy_block_of(int build);
int marker_entry_of(int build);
