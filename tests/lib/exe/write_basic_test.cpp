/*
 * Saves settings into executables of each known build and checks the file byte by byte afterwards.
 * A save writes three blocks (mines, incomes, groups), may copy the build's ranges from a payload
 * file, and leaves the first original under the name with .bak. The tests share a pattern: fill a
 * temporary folder, keep the bytes of the executable, save, then compare. A save ends with true,
 * false, or an io_error with the reason; after the last two the executable must be unchanged.
 * Loops that reuse a folder remove the backup, which would otherwise belong to another executable.
 */
#include "lib/exe/write_basic.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "lib/exe/basic_data.h"
#include "lib/exe/basic_reader.h"
#include "lib/exe/builds.h"
#include "lib/io/backup_file.h"
#include "lib/io/byte_file.h"
#include "lib/io/byte_source.h"
#include "lib/io/io_error.h"
#include "lib/io/temporary_files.h"
#include "support/exe_fixture.h"
#include "support/unprivileged.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Gives bytes that differ from their neighbours and repeat only after 256 places, because 13 is
// odd, so a block written at a wrong offset shows. Sums wrap at 256: counting(36, 1) has 1 + 6 *
// 13 = 79 at index 6 and 456 - 256 = 200 at index 35.
std::vector<std::uint8_t> counting(std::size_t size, unsigned start) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(start + i * 13);
    }
    return bytes;
}

// Six incomes of four bytes each, lowest byte first: -1, 10000, 0, 2147483647, -2147483648 and 7,
// which include both ends of the signed 32-bit range.
const std::vector<std::uint8_t> stored_incomes = {
    0xFF, 0xFF, 0xFF, 0xFF, 0x10, 0x27, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0xFF, 0xFF, 0xFF, 0x7F, 0x00, 0x00, 0x00, 0x80, 0x07, 0x00, 0x00, 0x00,
};

// Cuts out the bytes that one area takes from a payload. The source offset counts from the start
// of the payload, which holds the ranges of the five builds in one file; the payload has to reach
// the end of the area.
std::vector<std::uint8_t> payload_bytes(const std::vector<std::uint8_t>& payload,
                                        const build_sheet::area& area) {
    const auto first = payload.begin() + area.source_offset;
    return {first, first + area.length};
}

// An executable of the build with its three blocks filled and marked bytes right around every
// block and patch area, so a write one byte off shows.
std::string filled_executable(const temp_dir& dir, const build_sheet& sheet) {
    auto exe = make_executable(dir, sheet.build);
    const std::vector<std::uint8_t> guard(8, 0xA5);
    // Puts eight marked bytes directly before and directly after a range. The guards go in before
    // the blocks are filled, so one that reaches into a neighbouring block is covered again by
    // that block's bytes.
    auto guard_around = [&](std::int64_t offset, std::int64_t length) {
        patch_file(exe, offset - 8, guard);
        patch_file(exe, offset + length, guard);
    };
    guard_around(sheet.mine_block, 36);
    guard_around(sheet.income_block, 24);
    guard_around(sheet.enemy_block, 540);
    for (const auto& area : sheet.patch_areas) {
        guard_around(area.exe_offset, area.length);
    }
    patch_file(exe, sheet.mine_block, counting(36, 1));
    patch_file(exe, sheet.income_block, stored_incomes);
    patch_file(exe, sheet.enemy_block, counting(540, 5));
    return exe;
}

// Mines never read and groups with nothing but their labels, as start-up leaves them without
// tlx_mine.dat.
basic_settings unread_settings() {
    basic_settings settings;
    for (auto& mine : settings.mines) {
        mine = unread_mine;
    }
    settings.enemy_groups = labelled_enemy_groups();
    return settings;
}

// What an open of the executable as the build reads from it.
executable_basic read_back(const std::string& path, int build) {
    byte_file exe;
    // A failure to open is recorded but does not stop the helper, as ASSERT_TRUE cannot be used in
    // a function that returns a value.
    EXPECT_TRUE(exe.open_existing(path));
    file_source source(exe);
    return read_executable_basic(source, build);
}

// A save with the payloads of the test's program folder.
bool save(const temp_dir& dir, const std::string& exe, int build, const basic_settings& settings,
          bool patch) {
    // The folder's prefix is where the payloads are looked up, so a test decides by the files in
    // its folder which payload a save finds. An io_error passes through to the caller.
    return write_executable_basic(exe, build, settings, patch, dir.prefix());
}

// Counts differing bytes over the common length only; a change of size is not seen here, which is
// why the caller also compares the whole files.
std::size_t bytes_changed(const std::vector<std::uint8_t>& before,
                          const std::vector<std::uint8_t>& after) {
    std::size_t changed = 0;
    for (std::size_t i = 0; i < before.size() && i < after.size(); ++i) {
        changed += before[i] != after[i] ? 1 : 0;
    }
    return changed;
}

TEST(write_executable_basic, writes_back_what_was_read_byte_for_byte_at_every_build) {
    temp_dir dir;
    write_payloads(dir);
    for (const auto& sheet : build_sheets()) {
        SCOPED_TRACE(sheet.build);
        const auto exe = filled_executable(dir, sheet);
        const auto original = read_file(exe);
        const executable_basic found = read_back(exe, sheet.build);
        EXPECT_FALSE(found.patched);
        const mine_table& mines = found.settings.mines;
        EXPECT_EQ(mines[1].income, "-1");
        EXPECT_EQ(mines[2].income, "10000");
        EXPECT_EQ(mines[5].income, "-2147483648");
        // Each mine takes six bytes, so mine 2 starts at index 6: its column is byte 6 and its
        // town byte 10, which is 1 + 10 * 13 = 131. The last byte of mine 6 is byte 35.
        EXPECT_EQ(mines[2].column, counting(36, 1)[6]);
        EXPECT_EQ(mines[2].town, counting(36, 1)[10]);
        EXPECT_EQ(mines[6].byte5, counting(36, 1)[35]);
        EXPECT_EQ(found.settings.enemy_groups[27].data[19], counting(540, 5)[539]);

        ASSERT_TRUE(save(dir, exe, sheet.build, found.settings, true));
        // Starts from the original and lays the payload's ranges over it; the guards and the
        // blocks stay in the comparison, so a stray write anywhere fails it.
        auto expected = original;
        std::size_t patch_bytes = 0;
        for (const auto& area : sheet.patch_areas) {
            overwrite(expected, area.exe_offset, payload_bytes(patch_payload(), area));
            patch_bytes += static_cast<std::size_t>(area.length);
        }
        const auto written = read_file(exe);
        EXPECT_TRUE(written == expected) << "only the patch areas may differ";
        // The payload has no zero byte and the areas were zero, so every byte copied shows.
        EXPECT_EQ(bytes_changed(original, written), sheet.build == 5 ? 2547u : 712u);
        // The lengths add up to the number of bytes changed, which also shows that no two areas of
        // a build overlap: an overlap would be counted twice here and once above.
        EXPECT_EQ(patch_bytes, sheet.build == 5 ? 2547u : 712u);
        // The next build's executable is another one and needs a backup of its own.
        std::filesystem::remove(exe + ".bak");
    }
}

TEST(write_executable_basic, stores_the_tables_in_the_executable_layout) {
    temp_dir dir;
    write_payloads(dir);
    basic_settings settings = unread_settings();
    // The fields stand in the order of the file: column 16, byte1 0, row 1, byte3 200, town 12,
    // byte5 7. The leading zeros of the income vanish in the conversion to 10 27 00 00.
    settings.mines[2] = {16, 0, 1, 200, 12, 7, "0010000"};
    settings.mines[3].income = "-1";
    settings.mines[4].income = "2147483647";
    settings.enemy_groups[1].data[4] = 255;
    settings.enemy_groups[27].data[19] = 9;
    for (const auto& sheet : build_sheets()) {
        SCOPED_TRACE(sheet.build);
        const auto exe = make_executable(dir, sheet.build);
        ASSERT_TRUE(save(dir, exe, sheet.build, settings, false));
        const auto mines = read_range(exe, sheet.mine_block, 36);
        EXPECT_EQ(std::vector<std::uint8_t>(mines.begin(), mines.begin() + 6),
                  std::vector<std::uint8_t>(6, 255));
        EXPECT_EQ(std::vector<std::uint8_t>(mines.begin() + 6, mines.begin() + 12),
                  (std::vector<std::uint8_t>{16, 0, 1, 200, 12, 7}));
        EXPECT_EQ(read_range(exe, sheet.income_block, 16),
                  (std::vector<std::uint8_t>{0, 0, 0, 0, 0x10, 0x27, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF,
                                             0xFF, 0xFF, 0xFF, 0x7F}));
        // Group 1 starts the block, so its data byte 4 is at offset 4; group 27 ends it at 26 * 20
        // + 19 = 539.
        EXPECT_EQ(read_range(exe, sheet.enemy_block + 4, 1), std::vector<std::uint8_t>{255});
        EXPECT_EQ(read_range(exe, sheet.enemy_block + 539, 1), std::vector<std::uint8_t>{9});
        std::filesystem::remove(exe);
        std::filesystem::remove(exe + ".bak");
    }
}

TEST(write_executable_basic, a_second_identical_save_changes_nothing) {
    temp_dir dir;
    write_payloads(dir);
    for (const int build : {1, 5}) {
        const auto exe = filled_executable(dir, sheet_of(build));
        basic_settings settings = read_back(exe, build).settings;
        settings.mines[3].income = "123456";
        ASSERT_TRUE(save(dir, exe, build, settings, true));
        const auto first = read_file(exe);
        // The second save meets a patched executable and a backup that already stands, a different
        // start from the first, and must still arrive at the same bytes.
        ASSERT_TRUE(save(dir, exe, build, settings, true));
        EXPECT_TRUE(read_file(exe) == first) << build;
        std::filesystem::remove(exe + ".bak");
    }
}

TEST(write_executable_basic, patches_and_unpatches_as_asked) {
    temp_dir dir;
    write_payloads(dir);
    const basic_settings settings = unread_settings();
    for (const auto& sheet : build_sheets()) {
        SCOPED_TRACE(sheet.build);
        const auto exe = make_executable(dir, sheet.build);
        ASSERT_TRUE(save(dir, exe, sheet.build, settings, true));
        EXPECT_TRUE(read_back(exe, sheet.build).patched);
        ASSERT_TRUE(save(dir, exe, sheet.build, settings, false));
        EXPECT_FALSE(read_back(exe, sheet.build).patched);
        // Unpatching is a copy in its own right: each area must hold the bytes of the unpatch
        // payload, the marker entry included.
        for (const auto& area : sheet.patch_areas) {
            EXPECT_EQ(read_range(exe, area.exe_offset, static_cast<std::size_t>(area.length)),
                      payload_bytes(unpatch_payload(), area));
        }
        std::filesystem::remove(exe);
        std::filesystem::remove(exe + ".bak");
    }
}

TEST(write_executable_basic, refuses_before_the_first_byte_when_it_cannot_finish) {
    // Refused with a false result (file message 8), or reported with the reason (the general
    // error report); either way the executable keeps every byte and no backup is made.
    enum outcome { refused, reported };
    // One way for a save to stop. arrange gets a folder with good payloads, a filled executable
    // and unread settings and spoils what the case needs; reason is part of the expected message
    // and stays empty when the result is false.
    struct refusal {
        const char* what;
        int build;
        bool patch;
        outcome result;
        std::string reason;
        std::function<void(const temp_dir&, std::string& exe, basic_settings&)> arrange;
    };
    const std::vector<refusal> refusals = {
        {"the patch payload is missing", 1, true, reported, "tlx_patch.dat cannot be read",
         [](const temp_dir& dir, std::string&, basic_settings&) {
             std::filesystem::remove(dir.path("tlx_patch.dat"));
         }},
        {"the payload ends one byte before the build's last range", 2, true, reported,
         "tlx_patch.dat cannot be read or is too short",
         [](const temp_dir& dir, std::string&, basic_settings&) {
             auto payload = patch_payload();
             // Build 2 needs the payload's last byte, index 9825, so this length cuts off its own
             // range and the message speaks of a short file. For build 1, whose ranges end at byte
             // 8026, the same length falls to the check of the least size.
             payload.resize(9825);
             dir.write("tlx_patch.dat", payload);
         }},
        {"the payload is empty", 4, true, reported, "tlx_patch.dat cannot be read",
         [](const temp_dir& dir, std::string&, basic_settings&) {
             dir.write("tlx_patch.dat", {});
         }},
        {"a payload one byte short of the least size", 1, true, reported,
         "tlx_patch.dat is no payload (it holds 9825 bytes, a payload at least 9826)",
         [](const temp_dir& dir, std::string&, basic_settings&) {
             auto payload = patch_payload();
             payload.resize(9825);
             dir.write("tlx_patch.dat", payload);
         }},
        {"a readme of a payload's size as the patch payload", 3, true, reported,
         "tlx_patch.dat is no payload (its marker entry for " +
             std::string(known_build_of(1).label) + " does not begin with \"map.bin\")",
         [](const temp_dir& dir, std::string&, basic_settings&) {
             // The length passes, so the marker check has to catch it. The message names build 1
             // although the save is for build 3: the markers of other builds are checked too.
             dir.write_text("tlx_patch.dat", std::string(9826, 'x'));
         }},
        {"the patch payload copied as the unpatch payload", 5, false, reported,
         "tlx_upatch.dat is no payload (its marker entry for " +
             std::string(known_build_of(1).label) + " begins with \"map.bin\")",
         [](const temp_dir& dir, std::string& exe, basic_settings&) {
             dir.write("tlx_upatch.dat", patch_payload());
             // Marks the executable as patched, so that clearing the box asks for a change and the
             // wrong payload matters.
             patch_file(exe, sheet_of(5).marker_offset, {'m', 'a', 'p', '.', 'b', 'i', 'n'});
         }},
        {"one build's marker missing from the patch payload", 2, true, reported,
         std::string("its marker entry for ") + known_build_of(5).label +
             " does not begin with \"map.bin\"",
         [](const temp_dir& dir, std::string&, basic_settings&) {
             auto payload = patch_payload();
             // Turns the name at build 5's marker into Map.bin. The save is for build 2 and does
             // not use that range, but a payload with one wrong marker is refused as a whole.
             payload[static_cast<std::size_t>(sheet_of(5).patch_areas.back().source_offset)] = 'M';
             dir.write("tlx_patch.dat", payload);
         }},
        {"an income above 2147483647", 3, true, refused, "",
         [](const temp_dir&, std::string&, basic_settings& settings) {
             // Ten digits, but beyond 32 signed bits; the refusal comes before anything is
             // written, so the blocks of mines and groups stay as they are too.
             settings.mines[6].income = "3999999999";
         }},
        {"an income one above the largest", 3, true, refused, "",
         [](const temp_dir&, std::string&, basic_settings& settings) {
             settings.mines[1].income = "2147483648";
         }},
        {"an income that is no number", 3, false, refused, "",
         [](const temp_dir&, std::string&, basic_settings& settings) {
             settings.mines[4].income = "12a";
         }},
        {"an empty income", 3, false, refused, "",
         [](const temp_dir&, std::string&, basic_settings& settings) {
             settings.mines[4].income = "";
         }},
        {"the executable has grown since its build was recognised", 1, true, refused, "",
         [](const temp_dir&, std::string& exe, basic_settings&) {
             // The signature is still in its place, so the added byte alone must give it away: the
             // build passed in is checked again against the file at the time of saving.
             make_sparse_file(exe, sheet_of(1).file_size + 1);
             patch_file(exe, sheet_of(1).signature_offset, release_signature_bytes());
         }},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        temp_dir dir;
        write_payloads(dir);
        basic_settings settings = unread_settings();
        std::string exe = filled_executable(dir, sheet_of(refusal.build));
        refusal.arrange(dir, exe, settings);
        const auto before = read_file(exe);
        if (refusal.result == refused) {
            EXPECT_FALSE(save(dir, exe, refusal.build, settings, refusal.patch));
        } else {
            EXPECT_THAT([&] { save(dir, exe, refusal.build, settings, refusal.patch); },
                        ThrowsMessage<io_error>(HasSubstr(refusal.reason)));
        }
        EXPECT_TRUE(read_file(exe) == before);
        EXPECT_FALSE(std::filesystem::exists(exe + ".bak"));
    }
}

// Payloads as the editor ships them: zero everywhere but the name at each build's marker.
std::vector<std::uint8_t> placeholder_payload(const std::string& marker) {
    // 9826 is the least size of a payload. The name goes to the start of the last area of each
    // build, its marker entry, so these payloads pass the checks of length and marker and fall
    // short only by their lack of code.
    std::vector<std::uint8_t> bytes(9826, 0);
    for (const auto& sheet : build_sheets()) {
        const auto source = static_cast<std::size_t>(sheet.patch_areas.back().source_offset);
        std::copy(marker.begin(), marker.end(), bytes.begin() + static_cast<long>(source));
    }
    return bytes;
}

TEST(write_executable_basic, never_copies_a_payload_without_patch_code) {
    // The executable's state and the box's: when they agree the blocks are written and the
    // patch areas keep their bytes; when they differ nothing is written and the payload that
    // lacks the code is named. A missing payload counts as one without code.
    struct situation {
        const char* what;
        bool exe_patched;
        bool patch;
        bool payload_missing;
        const char* named;  // nullptr: the save goes through
    };
    const situation situations[] = {
        {"unpatched, box clear", false, false, false, nullptr},
        {"patched, box ticked", true, true, false, nullptr},
        {"unpatched, box ticked", false, true, false, "tlx_patch.dat holds no patch code"},
        {"patched, box clear", true, false, false, "tlx_upatch.dat holds no patch code"},
        {"unpatched, box clear, no unpatch payload", false, false, true, nullptr},
        {"patched, box clear, no unpatch payload", true, false, true,
         "tlx_upatch.dat cannot be read"},
    };
    for (const auto& sheet : build_sheets()) {
        for (const auto& situation : situations) {
            SCOPED_TRACE(std::to_string(sheet.build) + ", " + situation.what);
            temp_dir dir;
            dir.write("tlx_patch.dat", placeholder_payload("map.bin"));
            dir.write("tlx_upatch.dat", placeholder_payload("map.dat"));
            if (situation.payload_missing) {
                std::filesystem::remove(dir.path("tlx_upatch.dat"));
            }
            basic_settings settings = unread_settings();
            const auto exe = filled_executable(dir, sheet);
            // The executable's own code stands in its patch areas.
            for (const auto& area : sheet.patch_areas) {
                // The fill covers the marker entry as well and leaves no name there, so the
                // executable counts as unpatched until the name is written below; the other order
                // would wipe it out.
                patch_file(exe, area.exe_offset,
                           counting(static_cast<std::size_t>(area.length), 3));
            }
            if (situation.exe_patched) {
                patch_file(exe, sheet.marker_offset, {'m', 'a', 'p', '.', 'b', 'i', 'n'});
            }
            settings.mines[1].income = "77";
            settings.enemy_groups[27].data[19] = 0xEE;
            const auto before = read_file(exe);
            if (situation.named != nullptr) {
                EXPECT_THAT(
                    [&] { save(dir, exe, sheet.build, settings, situation.patch); },
                    ThrowsMessage<io_error>(AllOf(HasSubstr(dir.path(situation.named)),
                                                  HasSubstr("Nothing was written to " + exe))));
                EXPECT_TRUE(read_file(exe) == before);
                continue;
            }
            ASSERT_TRUE(save(dir, exe, sheet.build, settings, situation.patch));
            // Worked out from the bytes before the save, so the guards, the code in the patch
            // areas and the marker must come through unchanged.
            auto expected = before;
            // No tlx_mine.dat: every mine is still -1 and earns 0, but for the first.
            overwrite(expected, sheet.mine_block, std::vector<std::uint8_t>(36, 255));
            std::vector<std::uint8_t> incomes(24, 0);
            incomes[0] = 77;
            overwrite(expected, sheet.income_block, incomes);
            std::vector<std::uint8_t> groups(540, 0);
            // Byte 19 of group 27 is the last of the block; the zeros of the unread groups replace
            // the counted bytes.
            groups[539] = 0xEE;
            overwrite(expected, sheet.enemy_block, groups);
            EXPECT_TRUE(read_file(exe) == expected)
                << "only the blocks change; every patch area keeps its bytes";
        }
    }
}

TEST(write_executable_basic, takes_any_byte_of_code_outside_the_marker_entry_as_code) {
    temp_dir dir;
    write_payloads(dir);
    const basic_settings settings = unread_settings();
    // In build 1 the first range ends at 7868 and the second begins at 7880, so 7869 falls in the
    // gap between them. The marker entry begins at 7971; 7991 lies behind the seven letters of the
    // name, but still in that entry, and does not count as code.
    const struct {
        const char* what;
        int build;
        std::int64_t source_offset;  // the one byte set besides the marker
        bool code;
    } payloads[] = {
        {"a byte after the name in the marker entry", 1, 7971 + 20, false},
        {"a byte outside every range of the build", 1, 7869, false},
        {"the last byte of the first range", 1, 7868, true},
        {"the first byte of the second range", 1, 7880, true},
        {"a byte of build 5's five-byte entry", 5, 2497, true},
    };
    for (const auto& payload : payloads) {
        SCOPED_TRACE(payload.what);
        auto bytes = placeholder_payload("map.bin");
        bytes[static_cast<std::size_t>(payload.source_offset)] = 0x90;
        dir.write("tlx_patch.dat", bytes);
        const auto exe = make_executable(dir, payload.build);
        if (payload.code) {
            ASSERT_TRUE(save(dir, exe, payload.build, settings, true));
            EXPECT_TRUE(read_back(exe, payload.build).patched);
        } else {
            EXPECT_THROW(save(dir, exe, payload.build, settings, true), io_error);
        }
        std::filesystem::remove(exe);
        std::filesystem::remove(exe + ".bak");
    }
}

TEST(write_executable_basic, keeps_the_first_original_as_a_backup_beside_the_executable) {
    temp_dir dir;
    write_payloads(dir);
    basic_settings settings = unread_settings();
    for (const int build : {1, 5}) {
        SCOPED_TRACE(build);
        const auto exe = filled_executable(dir, sheet_of(build));
        // A mode other than the usual default, so that the check below shows the backup takes over
        // the permissions of the executable.
        std::filesystem::permissions(exe, std::filesystem::perms(0640));
        const auto original = read_file(exe);
        ASSERT_TRUE(save(dir, exe, build, settings, true));
        ASSERT_TRUE(read_file(exe) != original);
        EXPECT_TRUE(read_file(exe + ".bak") == original);
        EXPECT_EQ(std::filesystem::status(exe + ".bak").permissions(),
                  std::filesystem::perms(0640));
        settings.mines[2].income = "5";
        // Another save with other settings and the patch removed: a backup made anew here would
        // hold the patched bytes of the first save.
        ASSERT_TRUE(save(dir, exe, build, settings, false));
        EXPECT_TRUE(read_file(exe + ".bak") == original) << "the oldest original stays";
        for (const auto& entry : std::filesystem::directory_iterator(dir.dir())) {
            EXPECT_EQ(entry.path().string().find(".bak."), std::string::npos)
                << "a leftover " << entry.path();
        }
        std::filesystem::remove(exe + ".bak");
    }

    // An older backup already standing under the backup's name is the user's and stays as it
    // is.
    const auto exe = filled_executable(dir, sheet_of(2));
    // The older backup must be an executable of build 2, as something else under that name is
    // refused. The five letters at its start make it differ from the current one, so an overwrite
    // would show.
    make_executable(dir, 2, "hmk.exe.bak");
    patch_file(exe + ".bak", 0, {'o', 'l', 'd', 'e', 'r'});
    const auto older = read_file(exe + ".bak");
    ASSERT_TRUE(save(dir, exe, 2, settings, true));
    EXPECT_TRUE(read_file(exe + ".bak") == older);
}

TEST(write_executable_basic, refuses_what_stands_under_the_backups_name_when_it_is_no_backup) {
    namespace fs = std::filesystem;
    struct no_backup {
        const char* what;
        std::function<void(const std::string& exe, const std::string& backup)> make;
        std::string reason;
    };
    const std::vector<no_backup> cases = {
        {"a folder",
         [](const std::string&, const std::string& backup) { fs::create_directory(backup); },
         "it is not a regular file"},
        {"a link that leads nowhere",
         [](const std::string& exe, const std::string& backup) {
             // The target is not created, so the name exists as a link but a plain check that
             // follows it finds nothing.
             fs::create_symlink(exe + ".gone", backup);
         },
         "it is a link that leads nowhere"},
        {"a link to the executable",
         [](const std::string& exe, const std::string& backup) { fs::create_symlink(exe, backup); },
         "it is the executable itself under a second name"},
        {"a hard link of the executable",
         [](const std::string& exe, const std::string& backup) {
             // Both names then lead to the same bytes, so a write to the executable would change
             // the supposed backup with it and the original would be lost.
             fs::create_hard_link(exe, backup);
         },
         "it is the executable itself under a second name"},
        {"an empty file",
         [](const std::string&, const std::string& backup) { write_file(backup, {}); },
         "it is no game executable of a known build: its size, 0 bytes, is that of no known "
         "build"},
        {"zeros of the build's size",
         [](const std::string&, const std::string& backup) {
             make_sparse_file(backup, sheet_of(1).file_size);
         },
         "it is no game executable of a known build: it has the size of HMK v.1.07 US (2961920 "
         "bytes) but not its version signature"},
        {"an executable of another build",
         [](const std::string&, const std::string& backup) { make_executable_at(backup, 2); },
         "it is an executable of HMK v.1.06 US, not of HMK v.1.07 US"},
        {"a link to an executable of another build",
         [](const std::string& exe, const std::string& backup) {
             // The link is followed and its target judged, here a whole executable of build 3
             // under another name.
             fs::create_symlink(make_executable_at(exe + ".other", 3), backup);
         },
         "it is an executable of HMK v.1.02 DE, not of HMK v.1.07 US"},
    };
    for (const no_backup& c : cases) {
        SCOPED_TRACE(c.what);
        temp_dir dir;
        write_payloads(dir);
        const auto exe = filled_executable(dir, sheet_of(1));
        c.make(exe, exe + ".bak");
        const auto before = read_file(exe);
        EXPECT_THAT([&] { save(dir, exe, 1, unread_settings(), true); },
                    ThrowsMessage<io_error>(
                        AllOf(HasSubstr("Cannot use " + exe + ".bak as the backup: " + c.reason),
                              HasSubstr("Nothing was written to " + exe))));
        EXPECT_TRUE(read_file(exe) == before);
    }
}

namespace {

int refused_link_error = 0;

// A file system that keeps no second name for a file refuses the link with this error.
int refuse_link(const char*, const char*) {
    errno = refused_link_error;
    return -1;
}

int refuse_unnamed(const std::string&, mode_t) {
    errno = EOPNOTSUPP;
    return -1;
}

}  // namespace

TEST(write_executable_basic, makes_the_backup_where_links_are_refused_and_for_long_names) {
    temp_dir dir;
    write_payloads(dir);
    const basic_settings settings = unread_settings();
    // A name the file system takes with ".bak" after it, but not with a temporary ending.
    const std::string long_name = std::string(247, 'h') + ".exe";
    // 0 stands for the long name with the real calls; the others are errors a refused link may
    // give, tried with the short name.
    for (const int error : {0, EPERM, EOPNOTSUPP, EXDEV, ENAMETOOLONG}) {
        SCOPED_TRACE(error);
        const auto exe = make_executable(dir, 4, error == 0 ? long_name : "hmk.exe");
        const auto original = read_file(exe);
        refused_link_error = error;
        backup_link = error == 0 ? ::link : refuse_link;
        // A file system without hard links has no unnamed files either: the copy is named.
        unnamed_temporary_maker = error == 0 ? make_unnamed_temporary : refuse_unnamed;
        // The result is kept and both hooks are put back before it is asserted: a failing
        // ASSERT_TRUE returns at once and would leave the replacements in force for the tests that
        // follow.
        const bool saved = save(dir, exe, 4, settings, true);
        backup_link = ::link;
        unnamed_temporary_maker = make_unnamed_temporary;
        ASSERT_TRUE(saved);
        EXPECT_TRUE(read_file(exe + ".bak") == original);
        EXPECT_TRUE(read_file(exe) != original);
        for (const auto& entry : std::filesystem::directory_iterator(dir.dir())) {
            EXPECT_EQ(entry.path().string().find(".bak."), std::string::npos)
                << "a leftover " << entry.path();
        }
        std::filesystem::remove(exe);
        std::filesystem::remove(exe + ".bak");
    }
}

TEST(write_executable_basic, writes_nothing_when_the_backup_cannot_be_made) {
    // A program folder the user may not create files in, holding an executable the user may
    // write: the backup cannot be made, so the executable is not touched.
    temp_dir dir;
    write_payloads(dir);
    const basic_settings settings = unread_settings();
    const auto exe = filled_executable(dir, sheet_of(3));
    // Others may enter and list the folder but not create files in it, while the executable is
    // open to writing by anyone; so the backup is the step that fails.
    std::filesystem::permissions(dir.dir(), std::filesystem::perms(0755));
    std::filesystem::permissions(exe, std::filesystem::perms(0666));
    const auto before = read_file(exe);
    // The message is examined inside the call and only the verdict comes back; the result is empty
    // if the part could not be run.
    const auto result = run_unprivileged([&] {
        try {
            save(dir, exe, 3, settings, true);
        } catch (const io_error& error) {
            const std::string text = error.what();
            return text.find("Cannot make the backup " + exe + ".bak") != std::string::npos &&
                   text.find("Permission denied") != std::string::npos;
        }
        return false;
    });
    if (!result) {
        GTEST_SKIP() << "this process cannot run a part as an unprivileged user";
    }
    EXPECT_TRUE(*result) << "the save must stop with the reason";
    EXPECT_TRUE(read_file(exe) == before);
    EXPECT_FALSE(std::filesystem::exists(exe + ".bak"));
}

TEST(write_executable_basic, gives_false_for_an_executable_it_cannot_open_and_creates_none) {
    temp_dir dir;
    write_payloads(dir);
    // A missing executable is answered with false, not with an io_error, and opening it must not
    // create it.
    EXPECT_FALSE(save(dir, dir.path("gone.exe"), 1, unread_settings(), true));
    EXPECT_FALSE(std::filesystem::exists(dir.path("gone.exe")));
}

TEST(write_executable_basic,
     refuses_a_payload_short_of_its_least_size_that_holds_the_builds_ranges) {
    temp_dir dir;
    const basic_settings settings = unread_settings();
    auto payload = patch_payload();
    payload.resize(8027);  // build 1 reads up to byte 8026, but no payload is that short
    dir.write("tlx_patch.dat", payload);
    const auto exe = make_executable(dir, 1);
    const auto before = read_file(exe);
    EXPECT_THAT([&] { save(dir, exe, 1, settings, true); },
                ThrowsMessage<io_error>(HasSubstr("it holds 8027 bytes, a payload at least 9826")));
    EXPECT_TRUE(read_file(exe) == before);
    // Now byte 8026, the last one build 1 reads, is gone as well; the wording is left open here
    // and only the type of the error is checked.
    payload.resize(8026);
    dir.write("tlx_patch.dat", payload);
    const auto unpatched = make_executable(dir, 1, "other.exe");
    EXPECT_THROW(save(dir, unpatched, 1, settings, true), io_error);
}

}  // namespace
