/*
 * Checks how a game executable is recognised by its exact size plus a signature at a fixed offset,
 * and how a marker in it tells whether it is patched. The numbers held in the library are compared
 * with the separate sheets of the test support, one per build. The detection tests then make files
 * from those sheets and alter one property at a time. A file that matches no build, or cannot be
 * opened, gives -1.
 */
#include "lib/exe/detection.h"

#include <gtest/gtest.h>

#include "lib/exe/builds.h"
#include "lib/io/byte_file.h"
#include "lib/io/byte_source.h"
#include "support/exe_fixture.h"

namespace {

TEST(known_builds, hold_every_number_of_the_five_builds) {
    // In build order, so build n stands at index n - 1.
    const char* labels[] = {"HMK v.1.07 US", "HMK v.1.06 US", "HMK v.1.02 DE", "HMK v.1.05 DE",
                            "HMK german beta version"};
    EXPECT_EQ(std::vector<std::uint8_t>(release_signature.begin(), release_signature.end()),
              release_signature_bytes());
    for (const auto& sheet : build_sheets()) {
        SCOPED_TRACE(sheet.build);
        const known_build& facts = known_build_of(sheet.build);
        EXPECT_STREQ(facts.label, labels[sheet.build - 1]);
        EXPECT_EQ(facts.file_size, sheet.file_size);
        EXPECT_EQ(facts.signature_offset, sheet.signature_offset);
        EXPECT_EQ(mine_block_of(sheet.build), sheet.mine_block);
        EXPECT_EQ(income_block_of(sheet.build), sheet.income_block);
        EXPECT_EQ(enemy_block_of(sheet.build), sheet.enemy_block);
        for (int entry = 1; entry <= patch_entry_count; ++entry) {
            const auto at = static_cast<std::size_t>(entry - 1);
            // A build may use fewer entries than patch_entry_count; an entry past its last area
            // must come back as zeros.
            const bool used = at < sheet.patch_areas.size();
            const patch_entry patch = patch_entry_of(sheet.build, entry);
            EXPECT_EQ(patch.exe_offset, used ? sheet.patch_areas[at].exe_offset : 0) << entry;
            EXPECT_EQ(patch.source_offset, used ? sheet.patch_areas[at].source_offset : 0) << entry;
            EXPECT_EQ(patch.length, used ? sheet.patch_areas[at].length : 0) << entry;
        }
        const auto marker = patch_entry_of(sheet.build, marker_entry_of(sheet.build));
        EXPECT_EQ(marker.exe_offset, sheet.marker_offset);
        EXPECT_EQ(build_of_size(sheet.file_size), sheet.build);
        // The size must match exactly: one byte more belongs to no build.
        EXPECT_EQ(build_of_size(sheet.file_size + 1), -1);
    }
}

TEST(detect_build, recognises_each_build_by_its_size_and_signature) {
    temp_dir dir;
    for (const auto& sheet : build_sheets()) {
        EXPECT_EQ(detect_build(make_executable(dir, sheet.build)), sheet.build);
    }
}

TEST(detect_build, rejects_near_misses_of_every_build) {
    temp_dir dir;
    for (const auto& sheet : build_sheets()) {
        SCOPED_TRACE(sheet.build);
        const auto longer = dir.path("longer.exe");
        make_sparse_file(longer, sheet.file_size + 1);
        // The signature is in place, so only the size can cause the refusal.
        patch_file(longer, sheet.signature_offset, release_signature_bytes());
        EXPECT_EQ(detect_build(longer), -1) << "one byte more";

        const auto bare = dir.path("bare.exe");
        make_sparse_file(bare, sheet.file_size);
        EXPECT_EQ(detect_build(bare), -1) << "no signature";

        // The signature at the offset of a build whose offset differs from this one's.
        for (const auto& other : build_sheets()) {
            // Builds 1 and 2 share an offset; there the signature would be in its right place and
            // the file would be recognised.
            if (other.signature_offset == sheet.signature_offset) {
                continue;
            }
            const auto moved = dir.path("moved.exe");
            make_sparse_file(moved, sheet.file_size);
            patch_file(moved, other.signature_offset, release_signature_bytes());
            EXPECT_EQ(detect_build(moved), -1) << "signature at the offset of " << other.build;
        }
    }
}

TEST(detect_build, rejects_a_changed_signature_byte_and_a_missing_file) {
    temp_dir dir;
    const auto exe = make_executable(dir, 3);
    // One altered byte within the signature is enough; size and offset still fit build 3.
    patch_file(exe, sheet_of(3).signature_offset + 13, {1});
    EXPECT_EQ(detect_build(exe), -1);
    EXPECT_EQ(detect_build(dir.path("missing.exe")), -1);
    EXPECT_EQ(detect_build(dir.dir()), -1);
}

TEST(signature_at, counts_a_position_the_file_cannot_take_as_a_mismatch) {
    temp_dir dir;
    const auto exe = make_executable(dir, 1);
    byte_file opened;
    ASSERT_TRUE(open_existing(exe, opened));
    file_source file(opened);
    EXPECT_TRUE(signature_matches(file, 1));
    EXPECT_TRUE(signature_matches(file, 2)) << "builds 1 and 2 share the offset";
    EXPECT_TRUE(signature_at(file, sheet_of(1).signature_offset));
    // Both calls return false rather than raise an error: the first compares other bytes, the
    // second asks for a position before the start of the file.
    EXPECT_FALSE(signature_at(file, sheet_of(1).signature_offset + 2));
    EXPECT_FALSE(signature_at(file, -5));
}

TEST(is_patched, reads_the_marker_entry_case_sensitively) {
    temp_dir dir;
    const std::vector<std::uint8_t> lower = {'m', 'a', 'p', '.', 'b', 'i', 'n'};
    const std::vector<std::uint8_t> upper = {'M', 'A', 'P', '.', 'B', 'I', 'N'};
    for (const auto& sheet : build_sheets()) {
        SCOPED_TRACE(sheet.build);
        const auto exe = make_executable(dir, sheet.build);
        // Opens the file anew on each call, so that it sees the bytes patch_file has just written.
        const auto patched = [&] {
            byte_file file;
            EXPECT_TRUE(open_existing(exe, file));
            file_source source(file);
            return is_patched(source, sheet.build);
        };
        EXPECT_FALSE(patched());
        patch_file(exe, sheet.marker_offset, upper);
        // MAP.BIN at the marker's offset is not enough; the letters are compared as bytes.
        EXPECT_FALSE(patched());
        patch_file(exe, sheet.marker_offset, lower);
        EXPECT_TRUE(patched());
    }
}

TEST(is_patched, reads_entry_4_of_the_beta_build_not_its_entry_3) {
    temp_dir dir;
    const auto exe = make_executable(dir, 5);
    // The name is put at an offset that is not the marker's for build 5; taking entry 3 for the
    // marker here would report the file as patched.
    patch_file(exe, 2684399, {'m', 'a', 'p', '.', 'b', 'i', 'n'});
    byte_file file;
    ASSERT_TRUE(open_existing(exe, file));
    file_source source(file);
    EXPECT_FALSE(is_patched(source, 5));
}

}  // namespace
