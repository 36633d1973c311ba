/*
 * Runs `hmktool info` on files made for each test and checks the report it prints for them. The
 * inputs are built from bytes: sparse executables with a signature or marker patched in, maps,
 * pictures with altered headers, session files, payloads and exported texts. A file that is
 * damaged, unknown or refused by the editor or by import is still a successful description with
 * status 0; status 2 is expected where a file or stream cannot be read. Several files often share
 * one run, which also checks that each is described under its own path.
 */
#include <gtest/gtest.h>

#include "support/exe_fixture.h"
#include "support/map_fixture.h"
#include "support/pcx_samples.h"
#include "support/program_files.h"
#include "tool_runs.h"

namespace {

// Ordered by build number, which counts from 1: build 1 is labels[0] and build 4 is labels[3],
// "HMK v.1.05 DE". The payload test also relies on this order, as it is the order of the report's
// lines.
const std::vector<std::string> labels = {
    "HMK v.1.07 US", "HMK v.1.06 US", "HMK v.1.02 DE", "HMK v.1.05 DE", "HMK german beta version",
};

// Takes the characters without a terminating zero, so patching "map.bin" into a file changes
// exactly 7 bytes.
std::vector<std::uint8_t> text_bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// A map of 256 Plains sectors with Road ways everywhere, except that A1's way east is Water,
// and B2 is an Urban sector whose way north is 45.
std::vector<std::uint8_t> plain_map_with_faults() {
    std::vector<std::uint8_t> bytes;
    for (int sector = 1; sector <= 256; ++sector) {
        // Nine bytes per sector, 256 * 9 = 2304 in all. The ways come first, with north at 0 and
        // east at 1, where 1 is Road; the byte at 4 is the type, where 2 is Plains.
        bytes.insert(bytes.end(), {1, 1, 1, 1, 2, 0, 0, 0, 0});
    }
    bytes[1] = 7;            // A1 east: Water, but A2 west is Road
    // Sectors run A1 to A16 and then B1, so B2 has the index 16 + 1 = 17 and starts at byte 153;
    // its type is byte 157.
    bytes[9 * 17 + 4] = 0;   // B2: Urban
    bytes[9 * 17 + 0] = 45;  // B2 north: 45, but A2 south is Road
    return bytes;
}

}  // namespace

TEST(tool_info, names_the_build_of_each_executable_and_whether_it_is_patched) {
    temp_dir dir;
    for (const build_sheet& sheet : build_sheets()) {
        const std::string plain = make_executable(dir, sheet.build, "plain.exe");
        const std::string patched = make_executable(dir, sheet.build, "patched.exe");
        // The marker is the one difference between the two executables, so the words "patched" and
        // "not patched" must come from it.
        patch_file(patched, sheet.marker_offset, text_bytes("map.bin"));

        const process_result run = run_hmktool({"info", plain, patched});
        // The build number counts from 1 and the vector's index from 0.
        const std::string& label = labels[static_cast<std::size_t>(sheet.build - 1)];
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, plain + ":\n  game executable, build " + label +
                               "\n  not patched: the game uses its own sector data\n" + patched +
                               ":\n  game executable, build " + label +
                               "\n  patched: the game reads its sectors from map.bin\n");
    }
}

TEST(tool_info, says_why_an_executable_is_of_no_known_build) {
    temp_dir dir;
    const std::string no_signature = dir.path("no_signature.exe");
    // Build 3's exact size with zeros where the signature belongs: the size picks the build, and
    // the missing signature then rules it out.
    make_sparse_file(no_signature, sheet_of(3).file_size);
    // Build 1's signature in place, one byte too many.
    const std::string one_more = dir.path("one_more.exe");
    // The opposite case, with the signature right and the size wrong. Build 1 has 2961920 bytes,
    // so the report must name 2961921 and give the size as the reason, not the signature.
    make_sparse_file(one_more, sheet_of(1).file_size + 1);
    patch_file(one_more, sheet_of(1).signature_offset, release_signature_bytes());

    const process_result run = run_hmktool({"info", no_signature, one_more});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(no_signature +
                           ":\n  game executable of no known build: it has the size of HMK "
                           "v.1.02 DE (2919936 bytes) but not its version signature at offset "
                           "2131384\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(one_more +
                           ":\n  game executable of no known build: its size, 2961921 bytes, is "
                           "that of no known build\n"),
              std::string::npos)
        << run.out;
}

TEST(tool_info, counts_the_sector_types_and_the_ways_that_disagree) {
    temp_dir dir;
    const std::string map = dir.write("faults.bin", plain_map_with_faults());
    const process_result run = run_hmktool({"info", map});
    EXPECT_EQ(run.status, 0) << run.err;
    // Each disagreement counts once per pair of neighbours: A1 east with A2 west, and B2 north
    // with A2 south, which makes 2. Ways that lead off the map's edge have no way back and are not
    // counted, and types that no sector has are not listed.
    EXPECT_EQ(run.out, map +
                           ":\n  map data file, 2304 bytes: 256 sectors\n  sector types:\n"
                           "    1 Urban\n    255 Plains\n"
                           "  ways that disagree with the way back: 2\n");

    // For the default map only the size line is checked, so the test does not depend on that map's
    // sectors.
    const process_result defaults = run_hmktool({"info", default_map_path()});
    EXPECT_EQ(defaults.status, 0) << defaults.err;
    EXPECT_NE(defaults.out.find("  map data file, 2304 bytes: 256 sectors\n"), std::string::npos);
}

TEST(tool_info, tells_the_pictures_the_editor_can_show_from_those_it_cannot) {
    temp_dir dir;
    // One index per pixel, 20 * 3 = 60 of them, used for both the 256-colour and the 16-colour
    // picture.
    const std::vector<std::uint8_t> indices(std::size_t{20} * 3, 1);
    const std::string colours256 =
        dir.write("256.pcx", pcx_file({.width = 20, .height = 3}, indices));
    // Four planes of 1 bit give 2^4 = 16 colours. A line of 20 one-bit pixels needs 3 bytes, which
    // PCX rounds up to an even number, hence the 4 bytes per line expected below.
    const std::string colours16 =
        dir.write("16.pcx", pcx_file({.width = 20, .height = 3, .bits = 1, .planes = 4}, indices));
    auto cut = pcx_file({.width = 20, .height = 3}, indices);
    // A PCX header takes 128 bytes, so 2 bytes of pixel data remain: enough to describe the
    // picture, too little to show it.
    cut.resize(130);
    const std::string cut_off = dir.write("cut.pcx", cut);
    // The header alone is enough here, as the refusal expected below is about the colour format.
    // Three planes of 8 bits make 2^24 = 16777216 colours.
    auto true_colour = pcx_header({.width = 20, .height = 3, .bits = 8, .planes = 3});
    const std::string rgb = dir.write("rgb.pcx", true_colour);

    const process_result run = run_hmktool({"info", colours256, colours16, cut_off, rgb});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(
        run.out.find(colours256 + ":\n  PCX picture, 20 x 3 pixels, 256 colours: 1 plane of 8 bits "
                                  "per pixel, 20 bytes per line\n  the editor can show it\n"),
        std::string::npos)
        << run.out;
    EXPECT_NE(
        run.out.find(colours16 + ":\n  PCX picture, 20 x 3 pixels, 16 colours: 4 planes of 1 bit "
                                 "per pixel, 4 bytes per line\n  the editor can show it\n"),
        std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(cut_off + ":\n  PCX picture, 20 x 3 pixels, 256 colours"),
              std::string::npos);
    EXPECT_NE(run.out.find("20 bytes per line\n  the editor cannot show it: "), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(rgb + ":\n  PCX picture, 20 x 3 pixels, 16777216 colours: 3 planes of 8 "
                                 "bits per pixel, 20 bytes per line\n  the editor cannot show it: "
                                 "it reads only 256-colour"),
              std::string::npos)
        << run.out;
}

TEST(tool_info, lists_the_entries_of_a_session_file) {
    temp_dir dir;
    // The bin path holds a second "=", so a reader that split at the last one, or at each, would
    // lose part of it. The empty exe entry is reported as the defaults, not left out.
    const std::string session = dir.write_text(
        "hmktlx.ini", "[hmktlx.ini]\r\nexe=\r\nbin=/maps/a=b.bin\r\npcx=/maps/b_map.pcx\r\n");
    const process_result run = run_hmktool({"info", session});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, session +
                           ":\n  session file\n  exe: (empty: the defaults)\n"
                           "  bin: /maps/a=b.bin\n  pcx: /maps/b_map.pcx\n");
    // Lines that end in LF alone: the editor's reader takes them as one line, and info says so.
    const std::string unix_lines =
        dir.write_text("unix.ini", "[hmktlx.ini]\nexe=\nbin=/maps/a.bin\npcx=\n");
    const process_result lf = run_hmktool({"info", unix_lines});
    EXPECT_EQ(lf.status, 0) << lf.err;
    // Without CR LF the section heading and the entries run together into one line, so no entry is
    // listed and the explanation follows directly after "session file".
    EXPECT_EQ(lf.out,
              unix_lines +
                  ":\n  session file\n  its lines end in LF alone, where the editor writes "
                  "CR LF: the editor reads\n  them as one line and takes no entry but those "
                  "listed above\n");
}

TEST(tool_info, names_unknown_and_damaged_files_and_fails_on_one_it_cannot_read) {
    temp_dir dir;
    // One byte short of 2304 is reported as a damaged map, while the 6-byte note below is an
    // unknown file.
    const std::string short_map = dir.write("short.bin", std::vector<std::uint8_t>(2303, 1));
    const std::string text = dir.write_text("notes.txt", "hello\n");
    const std::string missing = dir.path("missing.bin");

    // The missing file stands between two readable ones: the note after it must still be
    // described, so an error does not end the run, though it does make the final status 2. The
    // directory at the end can be opened by no reader as a file and must be named on stderr too.
    const process_result run = run_hmktool({"info", short_map, missing, text, dir.dir()});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(
        run.out.find(short_map + ":\n  damaged map data file: it holds 2303 bytes, a map data file "
                                 "holds 2304\n"),
        std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(text + ":\n  unknown file of 6 bytes: "), std::string::npos) << run.out;
    EXPECT_NE(run.err.find(missing + ": cannot be read"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(dir.dir() + ": cannot be read"), std::string::npos) << run.err;
}

TEST(tool_info, tells_the_bitmaps_the_editor_can_show_from_those_it_cannot) {
    temp_dir dir;
    const std::string whole = dir.write("map.bmp", solid_bmp(40, 30, 10, 200, 30));
    auto cut_bytes = solid_bmp(40, 30, 10, 200, 30);
    // A row is 40 * 3 = 120 bytes, so the last of the 30 rows loses its final 10 bytes while the
    // header still promises all of them.
    cut_bytes.resize(cut_bytes.size() - 10);
    const std::string cut = dir.write("cut.bmp", cut_bytes);
    // Starts from a black picture, whose pixel bytes are zeros; in RLE8 a pair of zeros is the
    // code for the end of a line. The three header fields changed below are little-endian, and
    // setting the low byte is enough because the values are small.
    auto paletted = solid_bmp(40, 30, 0, 0, 0);
    paletted[28] = 8;   // 8 bits per pixel
    // The palette's own count wins over the depth: the report says 16 colours, though 8 bits could
    // number 256.
    paletted[46] = 16;  // 16 colours in the palette
    paletted[30] = 1;   // RLE8
    const std::string rle = dir.write("rle.bmp", paletted);
    auto odd = solid_bmp(4, 4, 0, 0, 0);
    // The size and 2^7 = 128 colours are still reported from the header, and the impossible depth
    // is then given as the reason for the refusal.
    odd[28] = 7;  // no bit depth a bitmap has
    const std::string seven = dir.write("seven.bmp", odd);

    const process_result run = run_hmktool({"info", whole, cut, rle, seven});
    EXPECT_EQ(run.status, 0) << run.err;
    // Compared as a whole, so the order of the files and the lack of anything between their
    // reports are checked as well.
    EXPECT_EQ(run.out, whole +
                           ":\n  BMP picture, 40 x 30 pixels, true colour (24 bits per pixel)\n"
                           "  the editor can show it\n" +
                           cut +
                           ":\n  BMP picture, 40 x 30 pixels, true colour (24 bits per pixel)\n"
                           "  the editor cannot show it: its pixel rows end early\n" +
                           rle +
                           ":\n  BMP picture, 40 x 30 pixels, 16 colours (8 bits per pixel, "
                           "run-length compressed)\n  the editor can show it\n" +
                           seven +
                           ":\n  BMP picture, 4 x 4 pixels, 128 colours (7 bits per pixel)\n"
                           "  the editor cannot show it: it has 7 bits per pixel, where a bitmap "
                           "has 1, 4, 8, 16, 24 or 32\n");
}

// Payloads are told by their names: patch code or a placeholder for each build, and whether
// each build's marker entry is what that payload's must be.
TEST(tool_info, tells_for_which_builds_a_payload_holds_code_and_its_marker_fits) {
    temp_dir dir;
    write_payloads(dir);  // code for every build, "map.bin" only in the patch payload's markers
    temp_dir swapped;
    // The contents of an unpatch payload under the patch payload's name: info goes by the name, so
    // the markers are judged by the patch payload's rule and do not fit.
    swapped.write("tlx_patch.dat", unpatch_payload());
    temp_dir placeholders;
    // As long as a real payload, 9826 bytes, but zero throughout, which info must report as a
    // placeholder for each build.
    placeholders.write("tlx_upatch.dat", std::vector<std::uint8_t>(9826, 0));

    const process_result run =
        run_hmktool({"info", dir.path("tlx_patch.dat"), dir.path("tlx_upatch.dat"),
                     swapped.path("tlx_patch.dat"), placeholders.path("tlx_upatch.dat")});
    EXPECT_EQ(run.status, 0) << run.err;
    std::string patch = dir.path("tlx_patch.dat") + ":\n  patch payload, 9826 bytes\n";
    std::string unpatch = dir.path("tlx_upatch.dat") + ":\n  unpatch payload, 9826 bytes\n";
    std::string placeholder =
        placeholders.path("tlx_upatch.dat") + ":\n  unpatch payload, 9826 bytes\n";
    // The expected reports grow by one line per build. In the patch payload "map.bin" is what the
    // marker must begin with; in the unpatch payload and the placeholder its absence is what must
    // hold.
    for (const std::string& label : labels) {
        patch += "  " + label + ": patch code; marker entry begins with \"map.bin\", as it must\n";
        unpatch += "  " + label +
                   ": patch code; marker entry does not begin with \"map.bin\", as it must\n";
        placeholder += "  " + label +
                       ": placeholder, no patch code; marker entry does not begin with "
                       "\"map.bin\", as it must\n";
    }
    patch += "  the editor patches an executable of a build marked patch code\n";
    unpatch += "  the editor unpatches an executable of a build marked patch code\n";
    placeholder +=
        "  a placeholder: the editor cannot unpatch an executable with it, and saves only into "
        "one already unpatched\n";
    EXPECT_NE(run.out.find(patch), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(unpatch), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(placeholder), std::string::npos) << run.out;
    // The swapped payload gets two checks of its own: the wording for a marker that does not fit,
    // and the editor's refusal, which names HMK v.1.07 US, the first build in the order of labels.
    EXPECT_NE(run.out.find(": patch code; marker entry does not begin with \"map.bin\", unlike a "
                           "patch payload's\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("  the editor refuses it: its marker entry for HMK v.1.07 US does not "
                           "begin with \"map.bin\"\n"),
              std::string::npos)
        << run.out;
}

TEST(tool_info, describes_a_text_written_by_export_as_import_reads_it) {
    temp_dir dir;
    const std::string map = dir.write("map.bin", plain_map_with_faults());
    const std::string map_text = dir.write_text("map.txt", run_hmktool({"export", map}).out);
    const std::string exe = make_executable(dir, 4);
    const std::string basic_text = dir.write_text("basic.txt", run_hmktool({"export", exe}).out);
    const std::string broken = dir.write_text("broken.txt", "map data\nA1 type=\"Plain\"\n");

    const process_result binary = run_hmktool({"info", map});
    const process_result run = run_hmktool({"info", map_text, basic_text, broken});
    EXPECT_EQ(run.status, 0) << run.err;
    // The part of the binary map's report from the type counts onwards. The exported text must
    // give exactly the same lines, so export and import together must keep the types and both
    // faulty ways.
    const std::string described_map = binary.out.substr(binary.out.find("  sector types:"));
    EXPECT_EQ(run.out,
              map_text + ":\n  map data text: 256 sectors, as import reads it\n" + described_map +
                  basic_text +
                  ":\n  basic data text: 6 mines and 27 enemy groups, which import writes into a "
                  "game executable\n" +
                  broken +
                  ":\n  map data text that import refuses: line 2: found type=\"Plain\", "
                  "expected a sector type name in quotes or a number 0..255; did you mean "
                  "\"Plains\"?\n");
}

// What a file holds says what it is before its size does: a picture or a session file of a map
// data file's 2,304 bytes is no map.
TEST(tool_info, tells_a_file_by_its_content_before_its_size) {
    temp_dir dir;
    auto pcx = pcx_header({.width = 20, .height = 3});
    // The header is followed by zeros up to a map's exact size, and the file is named .bin as
    // well, so neither size nor name hints at a picture.
    pcx.resize(2304, 0);
    const std::string picture = dir.write("b_map.bin", pcx);
    std::string session_text = "[hmktlx.ini]\r\nexe=/a.exe\r\n";
    // The padding comes after the complete exe line, so that entry remains readable and can be
    // checked below.
    session_text.resize(2304, '#');
    const std::string session = dir.write_text("session.bin", session_text);

    const process_result run = run_hmktool({"info", picture, session});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(picture + ":\n  PCX picture, 20 x 3 pixels, 256 colours"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(session + ":\n  session file\n  exe: /a.exe\n"), std::string::npos)
        << run.out;
}

// Paths in a session file, and the names of files, may hold any byte: a control character
// is shown escaped, so a file cannot set the clipboard or clear the screen of whoever looks.
TEST(tool_info, shows_the_control_characters_of_a_file_and_a_name_escaped) {
    temp_dir dir;
    // A hex escape in C++ takes in every hex digit that follows it. Here \x07 ends because "x" is
    // none; a path that began with "a" to "f" or a digit would need the literal split in two.
    const std::string session = dir.write_text(
        "hmktlx.ini",
        "[hmktlx.ini]\r\nexe=\x1b]52;c;aGk=\x07x.exe\r\nbin=\x1b[2J\x1b[H\r\npcx=a\tb\r\n");
    const std::string named = dir.write("\x1b[31mred.bin", std::vector<std::uint8_t>(2304, 1));
    const std::string missing = dir.path("\x1b]0;title\x07.bin");

    const process_result run = run_hmktool({"info", session, named, missing});
    EXPECT_EQ(run.status, 2);
    // Cut before the type counts of the second file, which do not matter here; what remains ends
    // with the escaped file name and its size line.
    EXPECT_EQ(run.out.substr(0, run.out.find("\n  sector types")),
              session +
                  ":\n  session file\n  exe: \\x1B]52;c;aGk=\\x07x.exe\n  bin: \\x1B[2J\\x1B[H\n"
                  "  pcx: a\\x09b\n" +
                  dir.prefix() + "\\x1B[31mred.bin:\n  map data file, 2304 bytes: 256 sectors");
    // The expected name is put together from dir.prefix() and the escaped form, since `missing`
    // itself holds the raw control characters. Names on stderr must be escaped just like those on
    // stdout.
    EXPECT_EQ(run.err, "hmktool: " + dir.prefix() +
                           "\\x1B]0;title\\x07.bin: cannot be read: No such file "
                           "or directory\n");
}

// A session file or a text larger than any is named with its size and not read.
TEST(tool_info, names_a_session_file_or_a_text_too_large_without_reading_it) {
    temp_dir dir;
    const std::string session = dir.path("hmktlx.ini");
    make_sparse_file(session, std::int64_t{1} << 30);
    // The opening bytes are enough for info to tell the kind, and the limit of that kind then
    // applies; the size stays 1 << 30 = 1073741824.
    patch_file(session, 0, text_bytes("[hmktlx.ini]\r\nexe="));
    const std::string text = dir.path("map.txt");
    make_sparse_file(text, std::int64_t{1} << 30);
    patch_file(text, 0, text_bytes("map data\n"));

    const process_result run = run_hmktool({"info", session, text});
    // A file's size is known without reading it, so being too large is part of its description and
    // no failure, unlike the stream below.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, session +
                           ":\n  session file of 1073741824 bytes, more than the largest one read "
                           "(1048576 bytes): the editor refuses it\n" +
                           text +
                           ":\n  a map data text of 1073741824 bytes, more than the largest one "
                           "read (1048576 bytes): import refuses it\n");
    // A stream is read no further than the largest of the kind its first bytes say.
    const process_result stream =
        run_process({"/bin/bash", "-c",
                     "{ printf '[hmktlx.ini]\\r\\nexe='; head -c 2000000 /dev/zero; } | " +
                         shell_quoted(HMKTOOL) + " info -"});
    // A stream shows its length only while being read, so passing the limit counts as a failure to
    // read: status 2 and a message on stderr.
    EXPECT_EQ(stream.status, 2);
    EXPECT_EQ(stream.err,
              "hmktool: -: cannot be read: the stream holds more than 1048576 bytes, more than "
              "any file this command reads\n");
}
