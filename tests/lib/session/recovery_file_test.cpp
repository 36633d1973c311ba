/*
 * Checks the recovery file format in both directions: records are turned into bytes with
 * recovery_bytes and read back with read_recovery, in both versions. Most tests start from
 * both_sides, a record filled with edge values, and change one thing in it or in its bytes. The
 * writer answers a bad record by throwing hmk_error, while the reader answers a bad file with a
 * reading that has no record and a refusal text. The offsets in the refusal test are worked out
 * from the layout, so a change of format must be carried over to them.
 */
#include "lib/session/recovery_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <stdexcept>

#include "lib/exe/basic_data.h"
#include "lib/io/byte_file.h"
#include "lib/io/byte_source.h"
#include "lib/io/hmk_error.h"
#include "support/map_fixture.h"
#include "support/temp_dir.h"

namespace {

// Both sides with every kind of value the editor may hold: a mine never read (-1), incomes
// below zero and at the game's limits, bytes of every size, a file name of the longest kind,
// the stamps of their files with numbers of every width (a time before 1970 too).
recovery_record both_sides() {
    recovered_basic basic;
    basic.file = "/games/hmk folder/hmk.exe";
    basic.time = 1797000000;
    basic.build = 3;
    basic.patched = true;
    basic.settings.enemy_groups = labelled_enemy_groups();
    for (int group = 1; group <= enemy_group_count; ++group) {
        // Each group starts 9 higher than the one before, group 1 at 9 and group 2 at 18, so
        // groups read back in the wrong order would not compare equal. The cast keeps the low
        // eight bits when the sum passes 255.
        for (std::size_t i = 0; i < enemy_record_size; ++i) {
            basic.settings.enemy_groups[group].data[i] =
                static_cast<std::uint8_t>(static_cast<std::size_t>(group) * 9 + i);
        }
    }
    const char* incomes[] = {"0", "-2147483648", "2147483647", "0000000000", "-5", "12000"};
    // Mines count from 1 but the incomes array from 0, hence the minus one. The value 255 is the
    // largest a mine may hold; the writer test shows 256 refused.
    for (int mine = 1; mine <= mine_count; ++mine) {
        basic.settings.mines[mine] = {mine * 2, 255, 16, 0, 12, mine, incomes[mine - 1]};
    }
    basic.settings.mines[6] = unread_mine;
    basic.settings.mines[5].income = "";  // as a mine holds it before anything is read
    basic.stamp =
        file_stamp{0xFFFF'FFFF'FFFF'FFFFULL, 1, 0, -1'000'000'001, 0x8000'0000'0000'0001ULL};
    recovered_map map;
    // Exactly the longest name accepted. The writer test adds one character to it and expects a
    // refusal.
    map.file = std::string(largest_recovered_name, 'n');
    map.time = -1;
    map.sectors = sectors_of(chosen_map(4));
    map.stamp = file_stamp{2049, 0x1234'5678'9ABC'DEF0ULL, 2304, 1'797'000'000'123'456'789, 7};
    return {basic, map};
}

// A side's stamp in the second version: its flag and five numbers of eight bytes.
constexpr std::size_t stamp_bytes = 1 + std::size_t{5} * 8;

// The same sides as a recovery file of the first version holds them: without stamps.
recovery_record without_stamps(recovery_record record) {
    // Both sides must be present, since the optionals are dereferenced unchecked. The record is
    // taken by value, so the caller's own keeps its stamps.
    record.basic->stamp.reset();
    record.map->stamp.reset();
    return record;
}

recovery_reading read_bytes(const std::vector<std::uint8_t>& bytes) {
    memory_source source(bytes);
    return read_recovery(source);
}

// Each version read gives the record written, and the record written again in that version
// gives the same bytes. A file of the first version, as an editor before the stamps left it on
// a user's disk, reads as sides without stamps.
TEST(recovery_file, round_trips_record_and_bytes_exactly_in_both_versions) {
    // A record may hold one side alone. This one also has an empty file name, time 0 and no stamp,
    // which is how the tests write a map that came from the defaults.
    recovery_record only_map;
    only_map.map = recovered_map{"", 0, sectors_of(chosen_map(1)), std::nullopt};
    recovery_record only_basic;
    only_basic.basic = both_sides().basic;
    // Besides the numbered builds, -1 must survive the trip too.
    only_basic.basic->build = -1;
    // The second version allows a side with a file but no stamp. The reverse, a stamp without a
    // file, is refused by both writer and reader.
    recovery_record unstamped_file = both_sides();
    unstamped_file.map->stamp.reset();
    const struct {
        recovery_record record;
        int version;
    } cases[] = {
        {both_sides(), 2},
        {only_map, 2},
        {only_basic, 2},
        {unstamped_file, 2},
        {without_stamps(both_sides()), 1},
        {only_map, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        const std::vector<std::uint8_t> bytes = recovery_bytes(c.record, c.version);
        const recovery_reading reading = read_bytes(bytes);
        ASSERT_TRUE(reading.record) << reading.refusal;
        EXPECT_EQ(reading.version, c.version);
        EXPECT_EQ(*reading.record, c.record);
        // Comparing records alone would miss a byte that the reader drops or the writer chooses
        // freely, so the bytes are compared as well.
        EXPECT_EQ(recovery_bytes(*reading.record, reading.version), bytes);
    }
    EXPECT_EQ(recovery_bytes(without_stamps(both_sides()), 1).size() + 2 * stamp_bytes,
              recovery_bytes(both_sides()).size())
        << "the second version adds a flag and five numbers to each side";
}

// Each record differs from the accepted one in a single value, so the throw can be put down to
// that value. The last in the list is the empty record: a file must hold at least one side.
TEST(recovery_file, writer_refuses_what_no_side_holds) {
    recovery_record long_name = both_sides();
    long_name.map->file += "x";
    recovery_record bad_build = both_sides();
    bad_build.basic->build = 6;
    recovery_record bad_mine = both_sides();
    // One above the largest mine value. The accepted range runs from -1, for a mine never read, to
    // 255.
    bad_mine.basic->settings.mines[2].town = 256;
    recovery_record bad_income = both_sides();
    bad_income.basic->settings.mines[1].income = "12a";
    recovery_record stamp_without_file = both_sides();
    stamp_without_file.basic->file.clear();
    recovery_record negative_size = both_sides();
    negative_size.map->stamp->size = -1;
    for (const recovery_record& record : {long_name, bad_build, bad_mine, bad_income,
                                          stamp_without_file, negative_size, recovery_record{}}) {
        EXPECT_THROW(recovery_bytes(record), hmk_error);
    }
    EXPECT_THROW(recovery_bytes(both_sides(), 1), hmk_error) << "the first version keeps none";
    // The stamps are taken off here so that the version number alone is left to refuse.
    EXPECT_THROW(recovery_bytes(without_stamps(both_sides()), 3), hmk_error);
}

// One file's bytes changed at one place, and what the refusal says of it.
struct bad_file {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* refusal;
};

std::vector<std::uint8_t> with_byte(std::vector<std::uint8_t> bytes, std::size_t at,
                                    std::uint8_t value) {
    // The checked at() makes a wrongly computed offset throw instead of writing outside the bytes.
    bytes.at(at) = value;
    return bytes;
}

// Cuts a file short. With a size above the present one, resize would add zero bytes instead.
std::vector<std::uint8_t> first_bytes(std::vector<std::uint8_t> bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

// Starts from one good file and spoils it in one place per row. The refusal must contain the row's
// text, so a file turned down for some other reason fails the test.
TEST(recovery_file, refuses_every_bad_file_with_what_is_wrong) {
    const std::vector<std::uint8_t> good = recovery_bytes(both_sides());
    const std::size_t heading = std::strlen(recovery_heading);
    // A side opens with one tag byte and eight bytes of time. The name's length follows in two
    // bytes, low byte first.
    const std::size_t name_length_at = heading + 1 + 8;
    // The name has no terminator, so the stamp starts right after its last character.
    const std::size_t stamp_at = name_length_at + 2 + both_sides().basic->file.size();
    const std::size_t build_at = stamp_at + stamp_bytes;
    // The build and the patch flag take one byte each.
    const std::size_t first_mine_at = build_at + 2;
    // Six values of two bytes come before the income, which is one length byte and then its
    // characters. For mine 1 that is the length 1 and the character 0.
    const std::size_t first_income_at = first_mine_at + 12;
    std::vector<std::uint8_t> trailing = good;
    trailing.push_back(0);
    // A file with the map before the basic side. The second heading is left out when the parts are
    // joined, so the order of the sides is the one thing wrong.
    std::vector<std::uint8_t> map_first = recovery_bytes({std::nullopt, both_sides().map});
    const std::vector<std::uint8_t> basic_first =
        recovery_bytes({both_sides().basic, std::nullopt});
    map_first.insert(map_first.end(), basic_first.begin() + static_cast<std::ptrdiff_t>(heading),
                     basic_first.end());
    std::vector<std::uint8_t> zero_in_name = good;
    // The third byte from the end of the name, the first e of exe, so the zero lies inside the
    // counted length.
    zero_in_name.at(stamp_at - 3) = 0;
    const std::size_t size_at = stamp_at + 1 + std::size_t{2} * 8;  // past device and inode
    recovery_record unstamped_defaults;
    // With an empty name the stamp flag directly follows the two length bytes, which is the offset
    // used for the row about the defaults.
    unstamped_defaults.map = recovered_map{"", 0, sectors_of(chosen_map(1)), std::nullopt};
    const std::vector<std::uint8_t> defaults = recovery_bytes(unstamped_defaults);

    // Numbers are stored low byte first. Mine 1 begins with the value 2, so a high byte of 1 makes
    // 256 + 2 = 258, and the bytes fe ff make -2. Under the first version's heading no stamp is
    // expected: its flag 1 passes as build 1, and the next byte, 255 from the device number, fails
    // as patch flag. An income length of 12 is one more than the 11 characters of -2147483648.
    const bad_file cases[] = {
        {"empty", {}, "heading"},
        {"another version", with_byte(good, heading - 2, '3'), "heading"},
        {"the first version's heading on the second's sides", with_byte(good, heading - 2, '1'),
         "patch flag"},
        {"heading alone", first_bytes(good, heading), "no side"},
        {"unknown tag", with_byte(good, heading, 'X'), "no side"},
        {"cut in the first side", first_bytes(good, build_at + 40), "ends before"},
        {"cut in the map", first_bytes(good, good.size() - 1), "ends before"},
        {"a byte after the end", trailing, "more follows"},
        {"sides in the wrong order", map_first, "more follows"},
        {"name longer than any path", with_byte(good, name_length_at + 1, 0x20), "file name"},
        {"zero byte in a name", zero_in_name, "zero byte"},
        {"stamp flag 2", with_byte(good, stamp_at, 2), "stamp flag of 2"},
        {"stamp of a negative size", with_byte(good, size_at + 7, 0x80), "negative size"},
        {"stamp of the defaults", with_byte(defaults, heading + 1 + 8 + 2, 1), "stamp of no file"},
        {"cut in a stamp", first_bytes(good, stamp_at + 20), "ends before"},
        {"unknown build", with_byte(good, build_at, 6), "build 6"},
        {"patch flag 2", with_byte(good, build_at + 1, 2), "patch flag"},
        {"mine value 258", with_byte(good, first_mine_at + 1, 1), "mine value of 258"},
        {"mine value -2", with_byte(with_byte(good, first_mine_at, 0xfe), first_mine_at + 1, 0xff),
         "mine value of -2"},
        {"income no number", with_byte(good, first_income_at + 1, 'x'), "income"},
        {"income longer than any number", with_byte(good, first_income_at, 12), "income"},
    };
    for (const bad_file& bad : cases) {
        const recovery_reading reading = read_bytes(bad.bytes);
        EXPECT_FALSE(reading.record) << bad.name;
        // The refusal is searched for a part of its text, so the wording around it may change.
        EXPECT_NE(reading.refusal.find(bad.refusal), std::string::npos)
            << bad.name << ": " << reading.refusal;
    }
}

// A source that only tells its size: any read fails the test.
class size_only_source : public byte_source {
  public:
    explicit size_only_source(std::int64_t size) : size_(size) {}
    std::int64_t position() override { return 0; }
    void seek(std::int64_t /*position*/) override { throw std::logic_error("seek"); }
    std::int64_t size() override { return size_; }
    std::size_t read_some(std::span<std::uint8_t> /*bytes*/) override {
        throw std::logic_error("read");
    }
    const std::string& name() const override { return name_; }

  private:
    std::int64_t size_;
    std::string name_ = "huge";
};

TEST(recovery_file, refuses_a_larger_file_than_the_format_holds_unread) {
    // Two to the power of 40, the 1099511627776 bytes the refusal must name. The size has to be
    // checked before anything is read or set aside for it.
    size_only_source huge(std::int64_t{1} << 40);
    const recovery_reading reading = read_recovery(huge);
    EXPECT_FALSE(reading.record);
    EXPECT_NE(reading.refusal.find("1099511627776 bytes"), std::string::npos) << reading.refusal;

    // The largest there is still reads.
    recovery_record largest = both_sides();
    // The map's name has the greatest length already, so the name of the basic side and the
    // incomes are what is left to stretch.
    largest.basic->file = std::string(largest_recovered_name, 'b');
    // Covers the unread mine and the one with an empty income too, as each shorter income would
    // leave the file below the limit.
    for (basic_minetype& mine : largest.basic->settings.mines) {
        mine.income = "-2147483648";
    }
    const std::vector<std::uint8_t> bytes = recovery_bytes(largest);
    // Ties the limit to the writer: if a field is added without raising largest_recovery_file,
    // this fails before good files are refused as too large.
    EXPECT_EQ(static_cast<std::int64_t>(bytes.size()), largest_recovery_file());
    EXPECT_TRUE(read_bytes(bytes).record);
}

// The other tests read from memory. This one takes the same bytes through byte_file and
// file_source.
TEST(recovery_file, reads_from_a_file_on_disk) {
    const temp_dir dir;
    const std::vector<std::uint8_t> bytes = recovery_bytes(both_sides());
    byte_file file;
    ASSERT_TRUE(file.open(dir.write("a.recovery", bytes), file_access::read_only));
    file_source source(file);
    const recovery_reading reading = read_recovery(source);
    ASSERT_TRUE(reading.record) << reading.refusal;
    EXPECT_EQ(*reading.record, both_sides());
}

}  // namespace
