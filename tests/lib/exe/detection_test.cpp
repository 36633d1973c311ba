#include "lib/exe/detection.h"

#include <gtest/gtest.h>

#include "editor/state/editor_state.h"
#include "lib/exe/versions.h"
#include "lib/io/byte_file.h"
#include "support/exe_fixture.h"

namespace {

TEST(build_table, holds_every_number_of_the_five_builds) {
    temp_dir dir;
    start_editor_state(dir);
    const char* labels[] = {"HMK v.1.07 US", "HMK v.1.06 US", "HMK v.1.02 DE", "HMK v.1.05 DE",
                            "HMK german beta version"};
    for (const auto& sheet : build_sheets()) {
        SCOPED_TRACE(sheet.build);
        const auto& version = state.versions[sheet.build];
        EXPECT_EQ(version.label, labels[sheet.build - 1]);
        EXPECT_EQ(version.file_size, sheet.file_size);
        EXPECT_EQ(version.signature_offset, sheet.signature_offset);
        EXPECT_EQ(version.signature, release_signature_bytes());
        const auto& row = state.version_offsets[sheet.build];
        EXPECT_EQ(row[31], sheet.mine_block);
        EXPECT_EQ(row[32], sheet.income_block);
        EXPECT_EQ(row[33], sheet.enemy_block);
        for (int entry = 1; entry <= 10; ++entry) {
            const auto at = static_cast<std::size_t>(entry - 1);
            const bool used = at < sheet.patch_areas.size();
            EXPECT_EQ(row[entry], used ? sheet.patch_areas[at].exe_offset : 0) << entry;
            EXPECT_EQ(row[10 + entry], used ? sheet.patch_areas[at].source_offset : 0) << entry;
            EXPECT_EQ(row[20 + entry], used ? sheet.patch_areas[at].length : 0) << entry;
        }
        const auto marker = patch_entry_of(sheet.build, marker_entry_of(sheet.build));
        EXPECT_EQ(marker.exe_offset, sheet.marker_offset);
    }
}

TEST(detect_version, recognises_each_build_by_its_size_and_signature) {
    temp_dir dir;
    start_editor_state(dir);
    for (const auto& sheet : build_sheets()) {
        detect_version(make_executable(dir, sheet.build));
        EXPECT_EQ(state.version_index, sheet.build);
    }
}

TEST(detect_version, rejects_near_misses_of_every_build) {
    temp_dir dir;
    start_editor_state(dir);
    for (const auto& sheet : build_sheets()) {
        SCOPED_TRACE(sheet.build);
        const auto longer = dir.path("longer.exe");
        make_sparse_file(longer, sheet.file_size + 1);
        patch_file(longer, sheet.signature_offset, release_signature_bytes());
        state.version_index = 7;
        detect_version(longer);
        EXPECT_EQ(state.version_index, -1) << "one byte more";

        const auto bare = dir.path("bare.exe");
        make_sparse_file(bare, sheet.file_size);
        state.version_index = 7;
        detect_version(bare);
        EXPECT_EQ(state.version_index, -1) << "no signature";

        // The signature at the offset of a build whose offset differs from this one's.
        for (const auto& other : build_sheets()) {
            if (other.signature_offset == sheet.signature_offset) {
                continue;
            }
            const auto moved = dir.path("moved.exe");
            make_sparse_file(moved, sheet.file_size);
            patch_file(moved, other.signature_offset, release_signature_bytes());
            state.version_index = 7;
            detect_version(moved);
            EXPECT_EQ(state.version_index, -1) << "signature at the offset of " << other.build;
        }
    }
}

TEST(detect_version, rejects_a_changed_signature_byte_and_a_missing_file) {
    temp_dir dir;
    start_editor_state(dir);
    const auto exe = make_executable(dir, 3);
    patch_file(exe, sheet_of(3).signature_offset + 13, {1});
    detect_version(exe);
    EXPECT_EQ(state.version_index, -1);
    state.version_index = 2;
    detect_version(dir.path("missing.exe"));
    EXPECT_EQ(state.version_index, -1);
    detect_version(dir.dir());
    EXPECT_EQ(state.version_index, -1);
}

TEST(signature_matches, counts_a_position_the_file_cannot_take_as_a_mismatch) {
    temp_dir dir;
    start_editor_state(dir);
    const auto exe = make_executable(dir, 1);
    byte_file file;
    ASSERT_TRUE(open_existing(exe, file));
    EXPECT_TRUE(signature_matches(file, 1));
    EXPECT_TRUE(signature_matches(file, 2)) << "builds 1 and 2 share the offset";
    state.versions[2].signature_offset = -5;
    EXPECT_FALSE(signature_matches(file, 2));
}

TEST(is_patched, reads_the_marker_entry_case_sensitively) {
    temp_dir dir;
    start_editor_state(dir);
    const std::vector<std::uint8_t> lower = {'m', 'a', 'p', '.', 'b', 'i', 'n'};
    const std::vector<std::uint8_t> upper = {'M', 'A', 'P', '.', 'B', 'I', 'N'};
    for (const auto& sheet : build_sheets()) {
        SCOPED_TRACE(sheet.build);
        const auto exe = make_executable(dir, sheet.build);
        state.version_index = sheet.build;
        const auto patched = [&] {
            byte_file file;
            EXPECT_TRUE(open_existing(exe, file));
            return is_patched(file);
        };
        EXPECT_FALSE(patched());
        patch_file(exe, sheet.marker_offset, upper);
        EXPECT_FALSE(patched());
        patch_file(exe, sheet.marker_offset, lower);
        EXPECT_TRUE(patched());
    }
}

TEST(is_patched, reads_entry_4_of_the_beta_build_not_its_entry_3) {
    temp_dir dir;
    start_editor_state(dir);
    const auto exe = make_executable(dir, 5);
    patch_file(exe, 2684399, {'m', 'a', 'p', '.', 'b', 'i', 'n'});
    state.version_index = 5;
    byte_file file;
    ASSERT_TRUE(open_existing(exe, file));
    EXPECT_FALSE(is_patched(file));
}

}  // namespace
