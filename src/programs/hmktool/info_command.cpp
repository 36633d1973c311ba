/*
 * Prints a block of lines about a file: what kind it is, what it holds and what the editor or
 * import would do with it. run() hands the paths one by one to describe_file, which opens the
 * input, prints the name and picks a describer by the kind that kind_of_file finds. Content that
 * fits no kind goes through describe_other, where the file's name decides between a payload and an
 * unknown file. The describers share no state: they read from the byte_source and write to the
 * stream they are given. Their verdicts come from running the library's own readers and checks on
 * the file, not from separate rules kept here.
 */
#include "programs/hmktool/info_command.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <map>
#include <optional>

#include "lib/exe/basic_reader.h"
#include "lib/exe/basic_text.h"
#include "lib/exe/builds.h"
#include "lib/exe/detection.h"
#include "lib/exe/payload.h"
#include "lib/grid/sector_grid.h"
#include "lib/io/byte_file.h"
#include "lib/io/byte_source.h"
#include "lib/io/data_files.h"
#include "lib/io/io_error.h"
#include "lib/kind/data_text.h"
#include "lib/kind/file_kind.h"
#include "lib/map/map_data.h"
#include "lib/map/map_text.h"
#include "lib/map/neighbours.h"
#include "lib/map/sector_types.h"
#include "lib/map/way_findings.h"
#include "lib/picture/bmp_header.h"
#include "lib/picture/image_error.h"
#include "lib/picture/pcx_decoder.h"
#include "lib/picture/picture_limits.h"
#include "lib/session/session_file.h"
#include "lib/text/printable_text.h"
#include "lib/text/text_helpers.h"
#include "programs/hmktool/data_argument.h"
#include "programs/hmktool/tool_files.h"
#include "programs/hmktool/tool_input.h"

namespace {

// The size test comes first because the subtraction is unsigned: for the path "a" and ".bin" it
// would wrap round and substr would throw. Case is ignored, so MAP.BIN has the extension ".bin".
bool has_extension(const std::string& path, const std::string& extension) {
    return path.size() >= extension.size() &&
           same_text_ignoring_case(path.substr(path.size() - extension.size()), extension);
}

void describe_executable(byte_source& file, std::ostream& out) {
    const int build = detect_build(file);
    // A negative number means no known build. It must be ruled out here, since the calls below
    // take the build number as given.
    if (build < 0) {
        out << "  game executable of no known build: " << why_no_known_build(file) << '\n';
        return;
    }
    const bool patched = read_executable_basic(file, build).patched;
    out << "  game executable, build " << known_build_of(build).label << '\n';
    out << (patched ? "  patched: the game reads its sectors from map.bin\n"
                    : "  not patched: the game uses its own sector data\n");
}

// The disagreeing pairs as check finds them, each once; the map is its own reference, so no
// edge way is counted.
long disagreeing_ways(const sector_table& sectors) {
    const auto findings = find_way_problems(sectors, sectors);
    return std::count_if(findings.begin(), findings.end(), [](const way_finding& finding) {
        return finding.kind == finding_kind::way_disagrees;
    });
}

void describe_map(const sector_table& sectors, std::ostream& out) {
    // An ordered map, so the types are listed by rising number and those that no sector has are
    // left out.
    std::map<int, int> types;
    for (const sector_record& sector : sectors) {
        // A type seen for the first time starts at zero, so this makes its count 1.
        ++types[sector.sector_type];
    }
    out << "  sector types:";
    for (const auto& [type, count] : types) {
        out << "\n    " << count << " " << type_name_of(type);
    }
    out << "\n  ways that disagree with the way back: " << disagreeing_ways(sectors) << '\n';
}

void describe_map_data(byte_source& source, std::ostream& out) {
    // The size can be a fixed text because kind_of_file has already settled that this is map data.
    // 2304 bytes over 256 sectors are 9 bytes a sector.
    out << "  map data file, 2304 bytes: 256 sectors\n";
    describe_map(read_sector_table(source), out);
}

// Only 1 takes the singular: "1 plane", "4 planes", "0 planes". The plural is a plain "s", so the
// word passed in must form it that way.
std::string counted(int count, const std::string& thing) {
    return decimal_text(count) + " " + thing + (count == 1 ? "" : "s");
}

std::string colours_of(const TPCXHeader& header) {
    if (Is256ColorPCX(header)) {
        return "256 colours";
    }
    if (Is16ColorPCX(header)) {
        return "16 colours";
    }
    // For a layout that is neither of the two above, the colours follow from the bits of all
    // planes together: 2 bits in 1 plane make 4 colours, 8 bits in 3 planes make 1LL << 24, or
    // 16777216. The range test also keeps the shift count valid when the header holds odd values.
    const int bits = header.BitsPerPixel * header.Planes;
    return bits > 0 && bits <= 24 ? decimal_text(1LL << bits) + " colours" : "no colours";
}

// Whether the editor's own decoder takes the picture: its header checks, then every line.
std::string showable(byte_source& source, const TPCXHeader& header) {
    // Tested before decoding so that an unsupported layout gets its own reason instead of a
    // general refusal.
    if (!Is256ColorPCX(header) && !Is16ColorPCX(header)) {
        return "the editor cannot show it: it reads only 256-colour (8 bits, 1 plane) and "
               "16-colour (1 bit, 4 planes) pictures";
    }
    try {
        // The converted picture is thrown away; only whether the conversion succeeds matters. Both
        // error types are caught here so that a broken picture becomes a line of its description.
        // Let through, an io_error would reach run(), which would report the whole file as
        // unreadable.
        if (!ConvertToBMP(source)) {
            return "the editor cannot show it";
        }
    } catch (const image_error& error) {
        return std::string("the editor cannot show it: ") + error.what();
    } catch (const io_error& error) {
        return std::string("the editor cannot show it: ") + error.what();
    }
    return "the editor can show it";
}

void describe_pcx(byte_source& source, std::ostream& out) {
    const TPCXHeader header = ReadPCXHeader(source);
    // The header's corners are both inside the picture, hence the + 1: XMin 0 and XMax 319 give a
    // width of 320.
    out << "  PCX picture, " << header.XMax - header.XMin + 1 << " x "
        << header.YMax - header.YMin + 1 << " pixels, " << colours_of(header) << ": "
        << counted(header.Planes, "plane") << " of " << counted(header.BitsPerPixel, "bit")
        << " per pixel, " << header.BytesPerLine << " bytes per line\n  "
        << showable(source, header) << '\n';
}

// True when a line of the file ends in a line feed alone: the editor writes CR LF and its
// reader takes nothing else for a line's end. Read only within the largest session file.
bool has_bare_line_feeds(byte_source& source) {
    // The session entries have been read from this source before, so its position is no longer at
    // the start.
    source.seek(0);
    // The whole file is held in memory, which is why describe_session turns away a too large one
    // before it calls this.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(source.size()));
    source.read_exact(bytes);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // A line feed as the very first byte has nothing before it and counts as bare; the test
        // for i == 0 also keeps the index from going below zero. In "a\r\nb\n" the first line feed
        // passes and the last one is found.
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) {
            return true;
        }
    }
    return false;
}

void describe_session(byte_source& source, std::ostream& out) {
    // Must stay ahead of both readers below, since has_bare_line_feeds allocates as many bytes as
    // the file has.
    if (is_too_large_for_session(source)) {
        out << "  session file of " << source.size() << " bytes, more than the largest one read ("
            << largest_session_file << " bytes): the editor refuses it\n";
        return;
    }
    out << "  session file\n";
    // The editor's own reader: what it lists is what "Last Session" opens. A path may hold
    // any byte; a control character is shown escaped, never handed to the terminal.
    read_session_entries(source, [&out](const session_entry& entry) {
        out << "  " << session_key(entry.kind) << ": "
            << (entry.value.empty() ? "(empty: the defaults)" : printable_text(entry.value))
            << '\n';
    });
    // Asked after the entries are listed, because the message refers to "those listed above".
    if (has_bare_line_feeds(source)) {
        out << "  its lines end in LF alone, where the editor writes CR LF: the editor reads\n"
               "  them as one line and takes no entry but those listed above\n";
    }
}

void describe_unknown(const std::string& path, std::int64_t size, std::ostream& out) {
    // By now the content has matched no kind and the name is not a payload's, so the extension is
    // the last clue left to what the file was meant to be.
    if (has_extension(path, ".bin")) {
        out << "  damaged map data file: it holds " << size
            << " bytes, a map data file holds 2304\n";
        return;
    }
    out << "  unknown file of " << size
        << " bytes: no game executable of a known size, no map data file (2304 bytes), no PCX "
           "picture (a PCX header) and no session file (first line "
        << session_heading << ")\n";
}

// A text written by export, read as import reads it.
void describe_text(byte_source& source, std::ostream& out) {
    const auto bounded = read_bounded_text(source);
    // No text here means that the size limit was passed; the form is looked at only after this
    // test.
    if (!bounded->text) {
        out << "  " << too_large_text(*bounded) << ": import refuses it\n";
        return;
    }
    const std::string& text = *bounded->text;
    if (bounded->form == text_form::map_data) {
        // The result holds either a value or an error, so the error's message is used only when
        // the value is missing. The basic data branch below works the same way.
        const auto map = read_map_data_text(text);
        if (!map.value) {
            out << "  map data text that import refuses: " << map.error.message() << '\n';
            return;
        }
        out << "  map data text: 256 sectors, as import reads it\n";
        describe_map(*map.value, out);
        return;
    }
    const auto basic = read_basic_data_text(text);
    if (!basic.value) {
        out << "  basic data text that import refuses: " << basic.error.message() << '\n';
        return;
    }
    out << "  basic data text: 6 mines and 27 enemy groups, which import writes into a game "
           "executable\n";
}

void describe_bmp(const bmp_header& header, std::int64_t size, std::ostream& out) {
    // The height may be negative, which in a BMP marks rows stored from the top down; the sign
    // says nothing about the size and is dropped for display.
    const int bits = header.bits_per_pixel;
    out << "  BMP picture, " << header.width << " x "
        << (header.height < 0 ? -header.height : header.height) << " pixels, ";
    // Up to 8 bits a pixel is an index into a palette. A palette count of 0 stands for the full
    // palette, so 4 bits with a count of 0 are shown as 16 colours.
    if (bits > 0 && bits <= 8) {
        out << (header.palette_colours > 0 ? header.palette_colours : std::int64_t{1} << bits)
            << " colours";
    } else {
        out << "true colour";
    }
    out << " (" << counted(bits, "bit") << " per pixel";
    if (header.compression == bmp_rle8 || header.compression == bmp_rle4) {
        out << ", run-length compressed";
    }
    out << ")\n";
    // An empty reason means that the picture can be shown. The file's size is passed along with
    // the header because the check takes both.
    const std::string why_not = why_bitmap_not_shown(header, size);
    out << "  "
        << (why_not.empty() ? "the editor can show it" : "the editor cannot show it: " + why_not)
        << '\n';
}

// What the payload file gives each build: patch code or a placeholder, and whether its marker
// entry is what the file's name asks (beginning with "map.bin" in the patch payload only).
void describe_payload(const std::string& path, byte_source& source, bool patch, std::ostream& out) {
    const std::string role = patch ? "patch" : "unpatch";
    out << "  " << role << " payload, " << source.size() << " bytes\n";
    std::string broken_rule;
    bool all_read = true;
    bool any_code = false;
    // Builds are numbered from 1 up to and including build_count, not from 0.
    for (int build = 1; build <= build_count; ++build) {
        const payload found = read_payload(path, build, patch);
        out << "  " << known_build_of(build).label << ": ";
        // Nothing more can be said of this build, but the loop goes on to the next one. all_read
        // remembers the gap for the closing line.
        if (found.kind == payload_kind::unreadable) {
            out << "the file ends before the build's areas\n";
            all_read = false;
            continue;
        }
        broken_rule = found.broken_rule;
        const bool names_map_file = marker_names_map_file(source, build);
        const std::string marker = std::string("marker entry ") +
                                   (names_map_file ? "begins" : "does not begin") +
                                   " with \"map.bin\"";
        // One build with patch code is enough to set any_code, and later placeholders do not clear
        // it.
        const bool code = holds_patch_code(found, build);
        any_code = any_code || code;
        // The marker is right when both flags agree: named in a patch payload, or not named in an
        // unpatch payload. Comparing them covers both cases with one test.
        out << (code ? "patch code" : "placeholder, no patch code") << "; " << marker
            << (names_map_file == patch ? ", as it must" : ", unlike a " + role + " payload's")
            << '\n';
    }
    // The closing verdict goes from the strongest reason to the weakest: a broken rule refuses the
    // file even if patch code was found, and only then does the lack of code count. The verb is
    // built from the role, so "patch" becomes "patched" or "patches" and "unpatch" becomes
    // "unpatched" or "unpatches".
    if (!broken_rule.empty()) {
        out << "  the editor refuses it: " << broken_rule << '\n';
    } else if (!any_code) {
        out << "  a placeholder: the editor cannot " << role
            << " an executable with it, and saves only into one already " << role << "ed\n";
    } else {
        out << "  the editor " << role << "es an executable of a build marked patch code"
            << (all_read ? "" : "; the others it refuses") << '\n';
    }
}

// Three answers: true for the patch payload, false for the unpatch payload, empty for any other
// name. Only the part after the last separator is compared, without regard to case, so the folder
// plays no role.
std::optional<bool> payload_by_name(const std::string& path) {
    const std::string name = split_text(path, after_last, path_separator);
    if (same_text_ignoring_case(name, patch_payload_name)) {
        return true;
    }
    if (same_text_ignoring_case(name, unpatch_payload_name)) {
        return false;
    }
    return std::nullopt;
}

void describe_other(const std::string& path, byte_source& source, std::ostream& out) {
    // The condition asks whether there is an answer, not whether it is true: an unpatch payload
    // yields false and must still take this branch.
    if (const auto patch = payload_by_name(path)) {
        describe_payload(path, source, *patch, out);
    } else {
        describe_unknown(path, source.size(), out);
    }
}

// How far a stream is read: a session file or a text no further than the largest of its kind,
// any other up to the largest file any reader takes.
std::int64_t largest_stream(std::span<const std::uint8_t> head) {
    // The kind is judged from the head alone, before the rest of the stream has been read, so that
    // the limit is known in time.
    memory_source source(head);
    switch (kind_of_content(source)) {
        case file_kind::session_file:
            return largest_session_file;
        case file_kind::data_text:
            // The form is taken without a test: kind_of_content has just recognised a data text in
            // the same bytes.
            return largest_text(*text_form_of(source));
        default:
            break;
    }
    return std::max(largest_pcx_file, largest_data_input());
}

}  // namespace

CLI::App* info_command::add_to(CLI::App& program) {
    CLI::App* command = program.add_subcommand(
        "info",
        "Say what each file is and what it holds: a game executable, a map data file or a "
        "text written by export, a PCX or BMP picture, a patch payload or a session file.");
    // CLI11 keeps a reference to files_ and fills it while parsing, so this object must outlive
    // the parse and run() may be called only after it.
    command->add_option("FILE", files_, "The files to describe")->required();
    return command;
}

int info_command::run() {
    int status = exit_done;
    for (const std::string& path : files_) {
        // The try stands inside the loop so that a failing file does not stop the ones after it.
        // Once status is set to exit_usage a later success does not reset it: with the second of
        // three files unreadable, the first and third are described and the command still fails.
        try {
            describe_file(path, std::cout);
        } catch (const tool_error& error) {
            print_error(error.what());
            status = exit_usage;
        } catch (const io_error& error) {
            // This message is given its path here, while a tool_error is printed as it stands.
            print_error(path + ": " + error.what());
            status = exit_usage;
        }
    }
    return status;
}

std::unique_ptr<tool_command> make_info_command() {
    return std::make_unique<info_command>();
}

void describe_file(const std::string& path, std::ostream& out) {
    // largest_stream is handed over as the rule for how far a stream may be read. The heading is
    // printed after the source has been obtained, so a failure up to that point leaves no name
    // without a description in the output.
    tool_input input(path, largest_stream);
    byte_source& source = input.source();
    out << printable_text(path) << ":\n";
    switch (kind_of_file(source, path)) {
        case file_kind::map_data:
            describe_map_data(source, out);
            break;
        case file_kind::game_executable:
            describe_executable(source, out);
            break;
        case file_kind::pcx_picture:
            describe_pcx(source, out);
            break;
        case file_kind::bmp_picture:
            // The header is dereferenced without a test, relying on kind_of_file having recognised
            // a BMP picture.
            describe_bmp(*read_bmp_header(source), source.size(), out);
            break;
        case file_kind::session_file:
            describe_session(source, out);
            break;
        case file_kind::data_text:
            describe_text(source, out);
            break;
        case file_kind::other:
            describe_other(path, source, out);
            break;
    }
    // Must come after the last read, since source refers to what input holds. An exception from a
    // describer skips this line.
    input.close_input();
}
