/*
 * Writes a recovery record as a flat run of bytes and reads such bytes back. The bytes are a
 * heading that tells the version, then a basic side, a map side or both in that order, with a tag
 * byte before each. Writing goes from recovery_bytes through one put function per side, which
 * append to a shared recovery_output; reading goes from read_recovery to parse_recovery, whose
 * take functions advance one shared recovery_cursor. The put and take functions mirror each other
 * field by field, so a change to one needs the same change in the other and in the size limits.
 * Where writing meets a value it refuses it throws hmk_error, while the parse returns a refusal
 * with its reason.
 */
#include "lib/session/recovery_file.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string>

#include "lib/exe/basic_data.h"
#include "lib/io/byte_source.h"
#include "lib/io/hmk_error.h"
#include "lib/map/map_data.h"

namespace {

constexpr std::uint8_t basic_tag = 'B';
constexpr std::uint8_t map_tag = 'M';
constexpr std::size_t mine_value_count = 6;
constexpr std::size_t stamp_size = std::size_t{5} * 8;  // device, inode, size, time, hash
// The tag, the time, the name's length, the name, the stamp's flag and the stamp.
constexpr std::size_t largest_side_head = 1 + 8 + 2 + largest_recovered_name + 1 + stamp_size;
// The 2 stands for the build and the patch flag, one byte each. A mine takes 6 × 2 bytes of
// values, one byte for its income's length and the income's text, so 13 bytes and the text.
constexpr std::size_t largest_basic_side =
    largest_side_head + 2 + mine_count * (mine_value_count * 2 + 1 + largest_income_text) +
    enemy_block_size;
constexpr std::size_t largest_map_side = largest_side_head + map_data_size;

// An income as the editor may hold it: a number of the game's, or nothing at all, as a mine
// holds before anything was read into it.
bool is_recovered_income(const std::string& text) {
    if (text.empty()) {
        return true;
    }
    // A minus sign alone is refused: for "-" the digits would start at 1, and the size of 1 is not
    // above that. The sign counts towards largest_income_text.
    const std::size_t digits_from = text.front() == '-' ? 1 : 0;
    return text.size() > digits_from && text.size() <= largest_income_text &&
           std::all_of(text.begin() + static_cast<std::ptrdiff_t>(digits_from), text.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// The bytes of one file, put together in order.
class recovery_output {
  public:
    void put(std::uint8_t value) { bytes_.push_back(value); }
    // Lowest byte first, in two's complement: 300 in two bytes is 2C 01, and -1 is FF FF. Bits
    // above the given size are dropped without an error, so a caller checks the range of its value
    // first.
    void put_number(std::int64_t value, std::size_t size) {
        const auto bits = static_cast<std::uint64_t>(value);
        for (std::size_t i = 0; i < size; ++i) {
            put(static_cast<std::uint8_t>(bits >> (8 * i)));
        }
    }
    void put_text(const std::string& text) {
        bytes_.insert(bytes_.end(), text.begin(), text.end());
    }
    void put_bytes(std::span<const std::uint8_t> bytes) {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    }
    std::vector<std::uint8_t>& bytes() { return bytes_; }

  private:
    std::vector<std::uint8_t> bytes_;
};

// What every side begins with: its tag, time, file and, from version 2, the file's stamp.
struct side_head {
    std::uint8_t tag;
    std::int64_t time;
    // The name and the stamp are references into the side being written, so a head must not
    // outlive that side; it is built just for the call of put_side_head.
    const std::string& file;
    const std::optional<file_stamp>& stamp;
};

void put_side_head(recovery_output& out, const side_head& head, int version) {
    if (head.file.size() > largest_recovered_name) {
        throw hmk_error("The file name " + head.file.substr(0, 40) + "... is longer than " +
                        std::to_string(largest_recovered_name) +
                        " bytes, the longest a recovery file keeps");
    }
    // take_stamp refuses the same two cases, so a file written with such a stamp could not be read
    // back.
    if (head.stamp && (head.file.empty() || head.stamp->size < 0)) {
        throw hmk_error("A stamp of " +
                        (head.file.empty() ? std::string("no file") : "a file of negative size"));
    }
    // A stamp given for version 1 is an error rather than silently left out, so the caller has to
    // drop it knowingly.
    if (head.stamp && version < 2) {
        throw hmk_error("A recovery file of version 1 keeps no stamp");
    }
    out.put(head.tag);
    out.put_number(head.time, 8);
    out.put_number(static_cast<std::int64_t>(head.file.size()), 2);
    out.put_text(head.file);
    if (version < 2) {
        return;
    }
    // From version 2 on the flag is written even without a stamp; the reader needs it to tell
    // whether 40 more bytes belong to the head.
    out.put(head.stamp ? 1 : 0);
    if (const auto& stamp = head.stamp) {
        for (const std::uint64_t value : {stamp->device, stamp->inode}) {
            out.put_number(static_cast<std::int64_t>(value), 8);
        }
        for (const std::int64_t value : {stamp->size, stamp->modified_ns}) {
            out.put_number(value, 8);
        }
        out.put_number(static_cast<std::int64_t>(stamp->hash), 8);
    }
}

void put_basic_side(recovery_output& out, const recovered_basic& side, int version) {
    put_side_head(out, {basic_tag, side.time, side.file, side.stamp}, version);
    if (side.build != -1 && (side.build < 1 || side.build > 5)) {
        throw hmk_error("No known build is numbered " + std::to_string(side.build));
    }
    // A build of -1 becomes the byte FF, which take_number extends back to -1.
    out.put_number(side.build, 1);
    out.put(side.patched ? 1 : 0);
    for (const basic_minetype& mine : side.settings.mines) {
        // The order of this list is the order in the file and must match the list in
        // take_basic_side. The values -1 to 255 are 257 different ones, too many for one byte,
        // hence two: -1 is FF FF and 255 is FF 00.
        for (const std::int32_t value :
             {mine.column, mine.byte1, mine.row, mine.byte3, mine.town, mine.byte5}) {
            if (value < -1 || value > 255) {
                throw hmk_error("A mine holds " + std::to_string(value) +
                                ", which is no byte of its record");
            }
            out.put_number(value, 2);
        }
        if (!is_recovered_income(mine.income)) {
            throw hmk_error("A mine's income \"" + mine.income.substr(0, 40) + "\" is no number");
        }
        out.put(static_cast<std::uint8_t>(mine.income.size()));
        out.put_text(mine.income);
    }
    // No length goes before the block: the reader takes exactly enemy_block_size bytes here.
    out.put_bytes(enemy_block_bytes(side.settings.enemy_groups));
}

void put_map_side(recovery_output& out, const recovered_map& side, int version) {
    put_side_head(out, {map_tag, side.time, side.file, side.stamp}, version);
    out.put_bytes(map_data_bytes(side.sectors));
}

// Takes a file's bytes apart from the front. A read past the end gives zeros and leaves the
// cursor failed, so the parse runs to its end and is refused once.
class recovery_cursor {
  public:
    explicit recovery_cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool at_end() const { return at_ == bytes_.size(); }
    bool overrun() const { return overrun_; }
    std::span<const std::uint8_t> take(std::size_t count) {
        // Compared with what is left rather than by adding count to at_, which could wrap round.
        // at_ stays at or below the size, so the subtraction cannot.
        if (count > bytes_.size() - at_) {
            overrun_ = true;
            // Moving to the end makes later reads of one byte or more fail too, and peek finds no
            // further tag.
            at_ = bytes_.size();
            return {};
        }
        // A view into the bytes given to the constructor, not a copy; it holds only as long as
        // they do.
        const auto taken = bytes_.subspan(at_, count);
        at_ += count;
        return taken;
    }
    std::int64_t take_number(std::size_t size) {
        const auto bytes = take(size);
        std::uint64_t bits = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            bits |= std::uint64_t{bytes[i]} << (8 * i);
        }
        // Sign-extended from the number's own width.
        if (size < 8 && !bytes.empty() && (bytes.back() & 0x80) != 0) {
            bits |= ~std::uint64_t{0} << (8 * size);
        }
        return static_cast<std::int64_t>(bits);
    }
    std::string take_text(std::size_t size) {
        const auto bytes = take(size);
        return {bytes.begin(), bytes.end()};
    }
    // Looks without advancing or marking an overrun, so that a side that is absent at the end of
    // the file is no error.
    std::optional<std::uint8_t> peek() const {
        return at_ < bytes_.size() ? std::optional<std::uint8_t>(bytes_[at_]) : std::nullopt;
    }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    bool overrun_ = false;
};

// A file's stamp, after its flag 1; an error text when it cannot be one.
std::string take_stamp(recovery_cursor& in, const std::string& file,
                       std::optional<file_stamp>& stamp) {
    // Past the end this reads 0 and returns as if there were no stamp; parse_recovery then refuses
    // the file for the overrun.
    const std::int64_t flag = in.take_number(1);
    if (flag == 0) {
        return {};
    }
    if (flag != 1) {
        return "a stamp flag of " + std::to_string(flag) + ", neither 0 nor 1";
    }
    if (file.empty()) {
        return "a stamp of no file";
    }
    file_stamp& taken = stamp.emplace();
    taken.device = static_cast<std::uint64_t>(in.take_number(8));
    taken.inode = static_cast<std::uint64_t>(in.take_number(8));
    taken.size = in.take_number(8);
    taken.modified_ns = in.take_number(8);
    taken.hash = static_cast<std::uint64_t>(in.take_number(8));
    if (taken.size < 0) {
        return "a stamp of a file of negative size";
    }
    return {};
}

// The name, stamp and time of a side; an error text when they cannot be.
std::string take_side_head(recovery_cursor& in, int version, std::int64_t& time, std::string& file,
                           std::optional<file_stamp>& stamp) {
    time = in.take_number(8);
    // take_number extends the sign, so a length with its top bit set comes back negative; the mask
    // restores the unsigned value before it is compared with the limit.
    const auto length = static_cast<std::size_t>(in.take_number(2) & 0xffff);
    if (length > largest_recovered_name) {
        return "a file name of " + std::to_string(length) + " bytes, more than " +
               std::to_string(largest_recovered_name);
    }
    file = in.take_text(length);
    if (file.find('\0') != std::string::npos) {
        return "a file name with a zero byte";
    }
    return version < 2 ? std::string() : take_stamp(in, file, stamp);
}

// On an error the side is left partly filled; parse_recovery then drops the whole record.
std::string take_basic_side(recovery_cursor& in, int version, recovered_basic& side) {
    if (std::string wrong = take_side_head(in, version, side.time, side.file, side.stamp);
        !wrong.empty()) {
        return wrong;
    }
    side.build = static_cast<int>(in.take_number(1));
    if (side.build != -1 && (side.build < 1 || side.build > 5)) {
        return "build " + std::to_string(side.build) + ", which is none of the known builds";
    }
    const std::int64_t patched = in.take_number(1);
    if (patched != 0 && patched != 1) {
        return "a patch flag of " + std::to_string(patched) + ", neither 0 nor 1";
    }
    side.patched = patched == 1;
    for (basic_minetype& mine : side.settings.mines) {
        for (std::int32_t* value :
             {&mine.column, &mine.byte1, &mine.row, &mine.byte3, &mine.town, &mine.byte5}) {
            *value = static_cast<std::int32_t>(in.take_number(2));
            if (*value < -1 || *value > 255) {
                return "a mine value of " + std::to_string(*value) + ", outside -1..255";
            }
        }
        // The mask undoes the sign extension: a length byte of C8 is read as -56 and becomes 200
        // again.
        mine.income = in.take_text(static_cast<std::size_t>(in.take_number(1) & 0xff));
        if (!in.overrun() && !is_recovered_income(mine.income)) {
            return "an income that is no number";
        }
    }
    const auto groups = in.take(enemy_block_size);
    // After an overrun the view is empty, and groups_from_block must not be given less than a
    // whole block.
    if (!in.overrun()) {
        side.settings.enemy_groups = groups_from_block(groups);
    }
    return {};
}

std::string take_map_side(recovery_cursor& in, int version, recovered_map& side) {
    if (std::string wrong = take_side_head(in, version, side.time, side.file, side.stamp);
        !wrong.empty()) {
        return wrong;
    }
    const auto bytes = in.take(map_data_size);
    if (!in.overrun()) {
        memory_source table(bytes);
        side.sectors = read_sector_table(table);
    }
    return {};
}

// Version 0 means that no known heading was read.
recovery_reading recovery_refused(const std::string& why, int version = 0) {
    return {std::nullopt, why, version};
}

// parse_recovery takes one heading's length of bytes and compares it with both headings. Were
// their lengths different, a version 1 heading would not match.
static_assert(std::char_traits<char>::length(recovery_heading) ==
              std::char_traits<char>::length(recovery_heading_1));

recovery_reading parse_recovery(std::span<const std::uint8_t> bytes) {
    recovery_cursor in(bytes);
    // A file shorter than the heading gives an empty text here and is refused as having no known
    // heading.
    const std::string heading = in.take_text(std::strlen(recovery_heading));
    const int version = heading == recovery_heading     ? recovery_version
                        : heading == recovery_heading_1 ? 1
                                                        : 0;
    if (version == 0) {
        return recovery_refused(
            "it does not begin with the heading of a recovery file of a version this editor "
            "reads");
    }
    recovery_record record;
    std::string wrong;
    // The sides are looked for once each and in this order. A map side followed by a basic one is
    // therefore refused below as having more after its last side.
    if (in.peek() == basic_tag) {
        in.take(1);
        wrong = take_basic_side(in, version, record.basic.emplace());
    }
    // After an error the cursor may stand in the middle of the basic side, where a byte equal to
    // the map's tag would mean nothing.
    if (wrong.empty() && in.peek() == map_tag) {
        in.take(1);
        wrong = take_map_side(in, version, record.map.emplace());
    }
    // Tested before the error text, because the zeros read past the end can cause an error of
    // their own: a file cut off before its build byte reads build 0, and the message would name a
    // build that the file does not hold.
    if (in.overrun()) {
        return recovery_refused("it ends before its last side does", version);
    }
    if (!wrong.empty()) {
        return recovery_refused("it holds " + wrong, version);
    }
    if (record.empty()) {
        return recovery_refused("it holds no side of the editor's data", version);
    }
    if (!in.at_end()) {
        return recovery_refused("more follows its last side", version);
    }
    return {std::move(record), {}, version};
}

}  // namespace

// The heading and both sides at their largest, in the version 2 layout; a version 1 file lacks the
// stamps and their flags, so it fits as well.
std::int64_t largest_recovery_file() {
    return static_cast<std::int64_t>(std::strlen(recovery_heading) + largest_basic_side +
                                     largest_map_side);
}

std::vector<std::uint8_t> recovery_bytes(const recovery_record& record, int version) {
    if (record.empty()) {
        throw hmk_error("A recovery file holds at least one side");
    }
    if (version != 1 && version != recovery_version) {
        throw hmk_error("No recovery file is of version " + std::to_string(version));
    }
    recovery_output out;
    out.put_text(version == 1 ? recovery_heading_1 : recovery_heading);
    if (record.basic) {
        put_basic_side(out, *record.basic, version);
    }
    if (record.map) {
        put_map_side(out, *record.map, version);
    }
    // bytes() gives a reference, so without the move the whole vector would be copied.
    return std::move(out.bytes());
}

recovery_reading read_recovery(byte_source& source) {
    const std::int64_t size = source.size();
    if (size < 0) {
        return recovery_refused("its size cannot be told");
    }
    // Checked before the buffer is allocated, so a huge file costs no memory of its size.
    if (size > largest_recovery_file()) {
        return recovery_refused("it holds " + std::to_string(size) +
                                " bytes, more than the largest (" +
                                std::to_string(largest_recovery_file()) + " bytes)");
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    source.seek(0);
    source.read_exact(bytes);
    return parse_recovery(bytes);
}
