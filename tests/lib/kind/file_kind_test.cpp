/*
 * Checks how a file's kind is told and which existing files an output may replace. Small builders
 * make contents that collide on purpose, such as a PCX picture as long as a map, and two tables
 * run them through kind_of_file and kind_to_keep over a memory source. The first table shows the
 * precedence of content, then size, then name. The second shows that a refusal carries a
 * description of the existing file, while an empty result raises no objection to the output.
 */
#include "lib/kind/file_kind.h"

#include <gtest/gtest.h>

#include <optional>

#include "lib/io/byte_source.h"
#include "support/exe_fixture.h"
#include "support/pcx_samples.h"
#include "support/program_files.h"

namespace {

using bytes = std::vector<std::uint8_t>;

bytes text_bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// The bytes made `size` long: cut, or filled with `filler`.
bytes sized(bytes content, std::size_t size, std::uint8_t filler = '#') {
    content.resize(size, filler);
    return content;
}

// 256 sectors of 9 bytes each. Bytes with no mark of another kind are taken for a map by this size
// alone.
constexpr std::size_t map_size = 2304;

// A map whose first sector's type and ways are 10, 5, 1 and 8, the first bytes of a PCX (its
// manufacturer, version, encoding and bits), but whose bytes further on are no PCX header's:
// 9 planes.
bytes map_like_a_pcx() {
    bytes map(map_size, 9);
    map[0] = 10;
    map[1] = 5;
    map[2] = 1;
    map[3] = 8;
    return map;
}

// A header padded with zeros in place of picture data. A size below the 128 bytes of a PCX header
// would cut it; the smallest used here is 200.
bytes pcx_of_size(std::size_t size) {
    return sized(pcx_header({.width = 20, .height = 3}), size, 0);
}

// A game executable reduced to zeros of the build's file size, with the release signature laid
// over its offset if signed_build is set. Without the signature only the size points to the build,
// which is enough for kind_of_file but does not make kind_to_keep hold back a text.
bytes executable(int build, bool signed_build = true) {
    const build_sheet& sheet = sheet_of(build);
    bytes exe(static_cast<std::size_t>(sheet.file_size), 0);
    if (signed_build) {
        overwrite(exe, sheet.signature_offset, release_signature_bytes());
    }
    return exe;
}

file_kind kind_of(const bytes& content, const std::string& name) {
    memory_source source(content);
    // Starts away from the beginning, so a kind_of_file that read from the current position would
    // miss the first bytes. It must also leave the source at 0.
    source.seek(7);
    const file_kind kind = kind_of_file(source, name);
    EXPECT_EQ(source.position(), 0) << name;
    return kind;
}

const std::string session = "[hmktlx.ini]\r\nexe=\r\nbin=\r\npcx=\r\n";

// The cases of 2,304 bytes share a map's size, so content must tell them apart; plain bytes of
// that size are a map even under the name hmk.exe. The name decides last: the five bytes of hello
// are a game executable as HMK.EXE, a session file as /a/hmktlx.ini and nothing known as
// notes.txt. A first byte of 10 is a line feed as well as the start of a PCX, so it settles
// nothing alone.
TEST(kind_of_file, reads_the_content_first_and_the_size_only_then) {
    const struct {
        const char* what;
        bytes content;
        std::string name;
        file_kind kind;
    } cases[] = {
        {"a map data file", bytes(map_size, 1), "my.bin", file_kind::map_data},
        {"a map whose first bytes are a PCX's", map_like_a_pcx(), "my.bin", file_kind::map_data},
        {"a map named as an executable", bytes(map_size, 1), "hmk.exe", file_kind::map_data},
        {"a PCX of 2,304 bytes", pcx_of_size(map_size), "my.bin", file_kind::pcx_picture},
        {"a session file of 2,304 bytes", sized(text_bytes(session), map_size), "my.bin",
         file_kind::session_file},
        {"a BMP of 2,304 bytes", sized(solid_bmp(4, 4, 1, 2, 3), map_size, 0), "my.bin",
         file_kind::bmp_picture},
        {"a map data text of 2,304 bytes", sized(text_bytes("map data\n"), map_size), "my.bin",
         file_kind::data_text},
        {"a basic data text after a blank line and a comment",
         text_bytes("\n# mines\nbasic data\n"), "basic.txt", file_kind::data_text},
        {"a text beginning with a line feed, the PCX's first byte", text_bytes("\nhello\n"),
         "notes.txt", file_kind::other},
        {"a PCX of a build's size", pcx_of_size(2961920), "b_map.pcx", file_kind::pcx_picture},
        {"a game executable of a known build", executable(1), "x", file_kind::game_executable},
        {"a build's size without its signature", executable(3, false), "x",
         file_kind::game_executable},
        {"an executable of no known build", text_bytes("MZ\x90"), "x", file_kind::game_executable},
        {"any other file named as an executable", text_bytes("hello"), "HMK.EXE",
         file_kind::game_executable},
        {"any other file named as the session file", text_bytes("hello"), "/a/hmktlx.ini",
         file_kind::session_file},
        {"any other file", text_bytes("hello"), "notes.txt", file_kind::other},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kind_of(c.content, c.name), c.kind) << c.what;
    }
}

// One attempt to write an output of the given kind over a file with the given content.
struct keep_case {
    const char* what;
    bytes content;
    output_kind output;
    // Empty when nothing stands against replacing the file.
    std::optional<std::string> kept;  // what the refusal calls the file
    // True in the two cases refused for a size of 5 or 2 bytes instead of 2304, rather than for
    // the kind of file found.
    bool force_may_be_meant = false;
};

// Map data is the strictest output: a file holding hello gives way to a text or a picture, but not
// to map data, because it is not as long as a map.
TEST(kind_to_keep, keeps_a_file_from_every_output_of_another_kind) {
    const std::string build_1 = "a game executable, build HMK v.1.07 US";
    const keep_case cases[] = {
        {"map data over map data", bytes(map_size, 1), output_kind::map_data, std::nullopt},
        {"a text over map data", bytes(map_size, 1), output_kind::text, "a map data file"},
        {"a picture over map data", bytes(map_size, 1), output_kind::picture, "a map data file"},
        {"map data over a PCX of 2,304 bytes", pcx_of_size(map_size), output_kind::map_data,
         "a PCX picture"},
        {"a text over a PCX", pcx_of_size(200), output_kind::text, "a PCX picture"},
        {"a picture over a PCX", pcx_of_size(200), output_kind::picture, "a PCX picture"},
        {"map data over a session file of 2,304 bytes", sized(text_bytes(session), map_size),
         output_kind::map_data, "a session file"},
        {"a text over a session file", text_bytes(session), output_kind::text, "a session file"},
        {"a text over the game", executable(1), output_kind::text, build_1},
        {"map data over the game", executable(1), output_kind::map_data, build_1},
        {"a picture over a BMP", solid_bmp(4, 4, 1, 2, 3), output_kind::picture, std::nullopt},
        {"a text over a BMP", solid_bmp(4, 4, 1, 2, 3), output_kind::text, "a BMP picture"},
        {"map data over a BMP of 2,304 bytes", sized(solid_bmp(4, 4, 1, 2, 3), map_size, 0),
         output_kind::map_data, "a BMP picture"},
        {"a text over a text", text_bytes("map data\n"), output_kind::text, std::nullopt},
        {"map data over a text", text_bytes("map data\n"), output_kind::map_data,
         "a text written by export"},
        {"a picture over a text", text_bytes("basic data\n"), output_kind::picture,
         "a text written by export"},
        {"a text over any other file", text_bytes("hello"), output_kind::text, std::nullopt},
        {"a picture over any other file", text_bytes("hello"), output_kind::picture, std::nullopt},
        {"map data over any other file", text_bytes("hello"), output_kind::map_data,
         "no map data file: it holds 5 bytes, a map data file 2304", true},
        {"a text over an executable of no known build", executable(3, false), output_kind::text,
         std::nullopt},
        {"map data over an executable of no known build", text_bytes("MZ"), output_kind::map_data,
         "no map data file: it holds 2 bytes, a map data file 2304", true},
    };
    for (const keep_case& c : cases) {
        memory_source source(c.content);
        // The name "out" hints at no kind, so the verdict rests on content and size.
        const auto kept = kind_to_keep(source, "out", c.output);
        EXPECT_EQ(source.position(), 0) << c.what;
        // Both must agree before *c.kept is read: past this line, a refusal in kept means that
        // c.kept holds a value too.
        ASSERT_EQ(kept.has_value(), c.kept.has_value()) << c.what;
        if (kept) {
            EXPECT_EQ(kept->what, *c.kept) << c.what;
            EXPECT_EQ(kept->force_may_be_meant, c.force_may_be_meant) << c.what;
        }
    }
}

}  // namespace
