#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/temp_dir.h"

// The facts of one known build, written out here independently of the editor's own table so
// that a wrong number there shows up.
struct build_sheet {
    int build;
    std::int64_t file_size;
    std::int64_t signature_offset;
    std::int64_t mine_block;
    std::int64_t income_block;
    std::int64_t enemy_block;
    std::int64_t marker_offset;  // where "map.bin" stands in a patched executable
    struct area {
        std::int64_t exe_offset;
        std::int64_t source_offset;
        std::int64_t length;
    };
    std::vector<area> patch_areas;
};
const std::vector<build_sheet>& build_sheets();
const build_sheet& sheet_of(int build);

// "Release" in UTF-16LE.
const std::vector<std::uint8_t>& release_signature_bytes();

// A sparse file of the build's exact size with the signature at the build's offset.
std::string make_executable(const temp_dir& dir, int build, const std::string& name = "hmk.exe");
// The same at a path of any folder.
std::string make_executable_at(const std::string& path, int build);

// Payloads of 9826 bytes, no byte zero, so every byte the patch copies into a sparse
// executable shows. The patch payload holds "map.bin" at each build's marker source offset;
// the unpatch payload holds other bytes there.
std::vector<std::uint8_t> patch_payload();
std::vector<std::uint8_t> unpatch_payload();

// A tlx_mine.dat: mine m has the bytes m, 10+m, 20+m, 30+m, m (its town), 50+m; the incomes
// are stored as FF FF FF FF, 10 27 00 00, 0, the largest, the smallest and 7.
std::vector<std::uint8_t> sample_mine_defaults();
// Those incomes as the editor shows them.
extern const std::vector<std::string> sample_income_texts;

// Group bytes that differ from place to place: byte i is i * 7 + 3 (mod 256).
std::vector<std::uint8_t> numbered_groups(std::size_t size);

// The two payloads above in the folder, as tlx_patch.dat and tlx_upatch.dat.
void write_payloads(const temp_dir& dir);

// The bytes of the file with the given ranges overwritten.
void overwrite(std::vector<std::uint8_t>& file, std::int64_t offset,
               const std::vector<std::uint8_t>& bytes);

// The mine, income and enemy-group blocks of an executable.
struct block_bytes {
    std::vector<std::uint8_t> mines;
    std::vector<std::uint8_t> incomes;
    std::vector<std::uint8_t> groups;
    bool operator==(const block_bytes&) const = default;
};

// Blocks with a byte pattern of their own per build (or any other number), a place off the
// map, a town beyond the 13 and a negative income among them.
block_bytes odd_blocks(int build);

// The blocks written into the executable at the build's offsets, and read back from there.
void put_blocks(const std::string& exe, const build_sheet& sheet, const block_bytes& blocks);
block_bytes blocks_in(const std::string& exe, const build_sheet& sheet);
