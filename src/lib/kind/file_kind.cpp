/*
 * Sorts an open file into a kind by a chain of checks, the strongest evidence first: signatures
 * and headings, then the size, then the name. kind_to_keep builds on that answer to decide whether
 * an output may replace the file, and words the refusal. The checks share one source and move its
 * position, so the order of reads and seeks matters.
 */
#include "lib/kind/file_kind.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "lib/exe/builds.h"
#include "lib/exe/detection.h"
#include "lib/io/byte_source.h"
#include "lib/io/data_files.h"
#include "lib/kind/data_text.h"
#include "lib/map/map_data.h"
#include "lib/picture/bmp_header.h"
#include "lib/picture/pcx_decoder.h"
#include "lib/session/session_file.h"
#include "lib/text/text_helpers.h"

namespace {

constexpr std::size_t head_size = 16;

// The text must fit in head_size bytes: a longer one never matches, because count cannot exceed
// 16. Comparing count first also keeps a short file's zero filling from being taken for content.
bool begins_with(byte_source& file, std::string_view text) {
    std::array<std::uint8_t, head_size> head{};
    file.seek(0);
    const std::size_t count = file.read_some(head);
    file.seek(0);
    return count >= text.size() && std::equal(text.begin(), text.end(), head.begin());
}

// The length is compared first because the subtraction is unsigned and would wrap for a name
// shorter than the ending.
bool has_ending(const std::string& name, const std::string& ending) {
    return name.size() >= ending.size() &&
           same_text_ignoring_case(name.substr(name.size() - ending.size()), ending);
}

// The size test comes first, so ReadPCXHeader is not called on a file too short to hold a header.
bool has_pcx_header(byte_source& file) {
    const bool whole = file.size() >= pcx_header_size;
    const bool pcx = whole && is_pcx_header(ReadPCXHeader(file));
    file.seek(0);
    return pcx;
}

bool has_bmp_header(byte_source& file) {
    file.seek(0);
    return read_bmp_header(file).has_value();
}

std::string map_data_wanted(std::int64_t size) {
    return "no map data file: it holds " + decimal_text(size) + " bytes, a map data file " +
           decimal_text(static_cast<long long>(map_data_size));
}

}  // namespace

file_kind kind_of_content(byte_source& file) {
    if (detect_build(file) > 0) {
        file.seek(0);
        return file_kind::game_executable;
    }
    if (has_pcx_header(file)) {
        return file_kind::pcx_picture;
    }
    if (begins_with(file, session_heading)) {
        return file_kind::session_file;
    }
    if (has_bmp_header(file)) {
        return file_kind::bmp_picture;
    }
    if (text_form_of(file)) {
        return file_kind::data_text;
    }
    const std::int64_t size = file.size();
    // Size is weaker evidence than a heading: a data text that happens to be 2,304 bytes long has
    // already been returned as data_text above.
    if (size == static_cast<std::int64_t>(map_data_size)) {
        return file_kind::map_data;
    }
    if (build_of_size(size) > 0 || begins_with(file, "MZ")) {
        return file_kind::game_executable;
    }
    return file_kind::other;
}

file_kind kind_of_file(byte_source& file, const std::string& name) {
    const file_kind kind = kind_of_content(file);
    if (kind != file_kind::other) {
        return kind;
    }
    if (has_ending(name, ".exe")) {
        return file_kind::game_executable;
    }
    if (has_ending(name, session_file_name)) {
        return file_kind::session_file;
    }
    return file_kind::other;
}

const char* kind_text(file_kind kind) {
    switch (kind) {
        case file_kind::map_data:
            return "a map data file";
        case file_kind::game_executable:
            return "a game executable";
        case file_kind::pcx_picture:
            return "a PCX picture";
        case file_kind::bmp_picture:
            return "a BMP picture";
        case file_kind::session_file:
            return "a session file";
        case file_kind::data_text:
            return "a text written by export";
        case file_kind::other:
            break;
    }
    return "a file of no kind the editor knows";
}

std::optional<kept_file> kind_to_keep(byte_source& file, const std::string& name,
                                      output_kind output) {
    const bool map_output = output == output_kind::map_data;
    const file_kind kind = kind_of_file(file, name);
    // A file that only an output of its own kind replaces.
    const auto replaced_by = [&](output_kind own) -> std::optional<kept_file> {
        if (output == own) {
            return std::nullopt;
        }
        return kept_file{kind_text(kind), false};
    };
    switch (kind) {
        case file_kind::game_executable: {
            // kind_of_file also says game_executable for a mere size, "MZ" or .exe name, so the
            // build is detected again. Without a known build the case breaks out to the rule for
            // maps below.
            const int build = detect_build(file);
            file.seek(0);
            if (build > 0) {
                return kept_file{
                    std::string("a game executable, build ") + known_build_of(build).label, false};
            }
            break;
        }
        case file_kind::pcx_picture:
        case file_kind::session_file:
            return kept_file{kind_text(kind), false};
        case file_kind::map_data:
            return replaced_by(output_kind::map_data);
        case file_kind::bmp_picture:
            return replaced_by(output_kind::picture);
        case file_kind::data_text:
            return replaced_by(output_kind::text);
        case file_kind::other:
            break;
    }
    // What arrives here is a file of no known kind or an executable of no known build. Its size is
    // never 2,304, since kind_of_content would have called it map data, so the message always
    // names two different sizes.
    if (map_output) {
        return kept_file{map_data_wanted(file.size()), true};
    }
    return std::nullopt;
}
