// A save into the game executable with any payload beside the program: the payload is written
// only when it keeps every payload's rules (at least 9826 bytes; "map.bin" at every build's
// marker entry in the patch payload, at none in the unpatch payload) and holds code; otherwise
// the patch areas keep their bytes. The first byte picks the build, whether the patch is asked
// for and whether the executable is patched already; the second the payload's size, around the
// least a payload holds; the rest is laid over the payload's marker entries and its ranges.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_file.h"
#include "lib/exe/basic_data.h"
#include "lib/exe/builds.h"
#include "lib/exe/write_basic.h"
#include "lib/io/data_files.h"
#include "lib/io/hmk_error.h"

namespace {

constexpr std::size_t least_payload = 9826;
constexpr std::string_view marker = "map.bin";

std::string folder() {
    static const std::string made = [] {
        std::string pattern = scratch_file() + "-dir-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        return pattern + "/";
    }();
    return made;
}

void write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        std::abort();
    }
    std::fclose(file);
}

// An executable of the build as a sparse file: zeros, the signature, and "map.bin" at the
// marker entry when patched.
void write_executable(const std::string& path, int build, bool patched) {
    const known_build& facts = known_build_of(build);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::ftruncate(fd, facts.file_size) != 0 ||
        ::pwrite(fd, release_signature.data(), release_signature.size(), facts.signature_offset) !=
            static_cast<ssize_t>(release_signature.size())) {
        std::abort();
    }
    if (patched && ::pwrite(fd, marker.data(), marker.size(),
                            patch_entry_of(build, marker_entry_of(build)).exe_offset) !=
                       static_cast<ssize_t>(marker.size())) {
        std::abort();
    }
    ::close(fd);
}

std::vector<std::uint8_t> read_range(const std::string& path, std::int64_t offset,
                                     std::int64_t length) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0 || ::pread(fd, bytes.data(), bytes.size(), offset) != length) {
        std::abort();
    }
    ::close(fd);
    return bytes;
}

std::vector<std::uint8_t> range(const std::vector<std::uint8_t>& bytes, std::int64_t offset,
                                std::int64_t length) {
    return {bytes.begin() + offset, bytes.begin() + offset + length};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2 || size > 4096) {
        return 0;
    }
    const int build = 1 + data[0] % build_count;
    const bool patch_wanted = (data[0] / build_count) % 2 == 1;
    const bool patched = (data[0] / build_count / 2) % 2 == 1;
    const std::size_t payload_size = least_payload - 128 + std::size_t{data[1]};

    // The payload: the input laid over every build's marker entry, then over the build's
    // ranges in order.
    std::vector<std::uint8_t> payload(payload_size, 0);
    std::size_t next = 2;
    const auto lay = [&](std::int64_t offset, std::int64_t length) {
        for (std::int64_t i = 0; i < length && next < size; ++i, ++next) {
            if (offset + i < static_cast<std::int64_t>(payload.size())) {
                payload[static_cast<std::size_t>(offset + i)] = data[next];
            }
        }
    };
    for (int each = 1; each <= build_count; ++each) {
        lay(patch_entry_of(each, marker_entry_of(each)).source_offset,
            static_cast<std::int64_t>(marker.size()));
    }
    for (int entry = 1; entry <= patch_entry_count; ++entry) {
        const auto patch = patch_entry_of(build, entry);
        lay(patch.source_offset, patch.length);
    }
    const std::string payload_name = patch_wanted ? patch_payload_name : unpatch_payload_name;
    write_bytes(folder() + payload_name, payload);

    const std::string exe = folder() + "hmk" + std::to_string(build) + ".exe";
    write_executable(exe, build, patched);

    // Settings as blocks of zeros give them, every income a number the executable takes.
    static const basic_settings settings = [] {
        const std::vector<std::uint8_t> zeros(mine_defaults_size + enemy_block_size, 0);
        const std::span<const std::uint8_t> all(zeros);
        return basic_settings{mines_from_blocks(all.first(mine_block_size),
                                                all.subspan(mine_block_size, income_block_size)),
                              groups_from_block(all.subspan(mine_defaults_size, enemy_block_size))};
    }();
    bool written = false;
    std::string refusal;
    try {
        written = write_executable_basic(exe, build, settings, patch_wanted, folder());
    } catch (const hmk_error& error) {
        refusal = error.what();
    }

    // What the rules say, worked out here on the payload's bytes. A payload that ends before
    // the build's ranges is no payload for it.
    bool ranges_inside = true;
    bool holds_code = false;
    for (int entry = 1; entry <= patch_entry_count; ++entry) {
        const auto patch = patch_entry_of(build, entry);
        if (patch.length == 0) {
            continue;
        }
        if (patch.source_offset + patch.length > static_cast<std::int64_t>(payload.size())) {
            ranges_inside = false;
        } else if (entry != marker_entry_of(build)) {
            const auto bytes = range(payload, patch.source_offset, patch.length);
            holds_code = holds_code || std::any_of(bytes.begin(), bytes.end(),
                                                   [](std::uint8_t b) { return b != 0; });
        }
    }
    bool keeps_rules = ranges_inside && payload.size() >= least_payload;
    for (int each = 1; each <= build_count && keeps_rules; ++each) {
        const auto at = patch_entry_of(each, marker_entry_of(each)).source_offset;
        const bool named = std::equal(marker.begin(), marker.end(), payload.begin() + at);
        keeps_rules = named == patch_wanted;
    }
    const bool payload_goes_in = keeps_rules && holds_code;
    for (int entry = 1; entry <= patch_entry_count; ++entry) {
        const auto patch = patch_entry_of(build, entry);
        const auto found = read_range(exe, patch.exe_offset, patch.length);
        // Before the save the areas hold zeros, the marker entry "map.bin" when patched.
        auto before = std::vector<std::uint8_t>(static_cast<std::size_t>(patch.length), 0);
        if (patched && entry == marker_entry_of(build)) {
            std::copy_n(marker.begin(), std::min(marker.size(), before.size()), before.begin());
        }
        const auto expected =
            payload_goes_in && written ? range(payload, patch.source_offset, patch.length) : before;
        if (found != expected) {
            std::abort();
        }
    }
    // Without usable patch code a save only happens into an executable already as asked.
    if (!payload_goes_in && written != (patched == patch_wanted)) {
        std::abort();
    }
    if (payload_goes_in && !written) {
        std::fprintf(stderr, "a payload that keeps the rules was refused: %s\n", refusal.c_str());
        std::abort();
    }
    return 0;
}
