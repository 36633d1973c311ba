/*
 * Decides what a file holds and turns it into map data or basic data, or into a refusal that says
 * why not. form_of_source decides from the content; read_data_source asks it first and then runs
 * the reader for that form. The functions that take a path and return data open the file, go
 * through read_data_source and raise tool_error where it gives nothing. Kind, build and data are
 * read in separate passes over the same open byte_source, so the input is closed after the last of
 * them.
 */
#include "programs/hmktool/data_argument.h"

#include <algorithm>

#include "lib/exe/basic_reader.h"
#include "lib/exe/basic_text.h"
#include "lib/exe/builds.h"
#include "lib/exe/detection.h"
#include "lib/io/byte_source.h"
#include "lib/kind/data_text.h"
#include "lib/kind/file_kind.h"
#include "lib/map/map_data.h"
#include "lib/map/map_text.h"
#include "lib/text/text_records.h"
#include "programs/hmktool/tool_command.h"
#include "programs/hmktool/tool_input.h"

namespace {

// The whole text of a source whose heading names a form; a text too large is refused with its
// size, unread.
std::string whole_text(const std::string& path, byte_source& source) {
    // Two levels of absence differ: no outer value means the source is not taken for an exported
    // text, an outer value without text means it is above its limit, and its size goes into the
    // message.
    const auto text = read_bounded_text(source);
    if (!text) {
        throw tool_error(path + ": no text written by export");
    }
    if (!text->text) {
        throw tool_error(path + ": " + too_large_text(*text));
    }
    return *text->text;
}

// Unwraps a parsed text, or throws its error behind the path. The result is taken by value so that
// the data can be moved out of it.
template <typename T>
T value_or_refuse(const std::string& path, text_result<T> result) {
    if (!result.value) {
        throw tool_error(path + ": " + result.error.message());
    }
    return std::move(*result.value);
}

// Needs a text with one of the two headings: whatever is not the map heading goes to the basic
// data reader.
data_file from_text(const std::string& path, const std::string& text) {
    if (text_heading(text).source == map_text_heading) {
        return {value_or_refuse(path, read_map_data_text(text)), data_form::map_text, text, 0};
    }
    return {basic_argument{value_or_refuse(path, read_basic_data_text(text)), std::nullopt},
            data_form::basic_text, text, 0};
}

// Returns data, or nothing with refusal filled in. The refusal is composed while the input is
// still open, because it looks at the content and size again.
std::optional<data_file> read_file(const std::string& path, std::string& refusal, bool map_wanted) {
    tool_input input(path, largest_data_input());
    byte_source& source = input.source();
    auto read = read_data_source(path, source);
    if (!read) {
        refusal = not_data_refusal(path, source, map_wanted);
    }
    input.close_input();
    return read;
}

}  // namespace

std::optional<data_form> form_of_source(byte_source& source) {
    switch (kind_of_content(source)) {
        case file_kind::map_data:
            return data_form::map_file;
        case file_kind::game_executable:
            // An executable that matches no known build gets no form, just like a file of a
            // foreign kind.
            if (detect_build(source) > 0) {
                return data_form::executable;
            }
            break;
        case file_kind::data_text:
            return text_form_of(source) == text_form::map_data ? data_form::map_text
                                                               : data_form::basic_text;
        default:
            break;
    }
    return std::nullopt;
}

std::optional<data_file> read_data_source(const std::string& path, byte_source& source) {
    const auto form = form_of_source(source);
    if (!form) {
        return std::nullopt;
    }
    switch (*form) {
        case data_form::map_file:
            return data_file{read_sector_table(source), data_form::map_file, {}, 0};
        case data_form::executable: {
            const int build = detect_build(source);
            const executable_basic found = read_executable_basic(source, build);
            return data_file{
                basic_argument{found.settings, found.patched}, data_form::executable, {}, build};
        }
        case data_form::map_text:
        case data_form::basic_text:
            break;
    }
    return from_text(path, whole_text(path, source));
}

// Meant for a source that form_of_source turned down. Executables are left out of named_kind,
// because there the build is at fault and not the kind; the last message explains that through
// why_no_known_build.
std::string not_data_refusal(const std::string& path, byte_source& source, bool map_wanted) {
    const file_kind kind = kind_of_content(source);
    // A file whose content says what it is is named so; its size would say nothing.
    const bool named_kind = kind != file_kind::other && kind != file_kind::game_executable;
    if (map_wanted) {
        if (named_kind) {
            return path + ": not a map data file: it is " + kind_text(kind);
        }
        return path + ": not a map data file: it holds " + std::to_string(source.size()) +
               " bytes, where a map data file holds 2,304, and it is no map data text (first "
               "line \"" +
               map_text_heading + "\")";
    }
    if (named_kind) {
        return path + ": neither map data nor basic data: it is " + kind_text(kind);
    }
    return path +
           ": neither a map data file (2304 bytes) nor a game executable of a known build (" +
           why_no_known_build(source) + "), nor a text written by export (first line \"" +
           map_text_heading + "\" or \"" + basic_text_heading + "\")";
}

data_file read_data_file(const std::string& path) {
    std::string refusal;
    auto read = read_file(path, refusal, false);
    if (!read) {
        throw tool_error(refusal);
    }
    return std::move(*read);
}

data_argument read_data_argument(const std::string& path) {
    return read_data_file(path).data;
}

data_file read_map_file(const std::string& path) {
    std::string refusal;
    auto read = read_file(path, refusal, true);
    if (!read) {
        throw tool_error(refusal);
    }
    // A file can be read without error and still hold the wrong data: read_file accepts an
    // executable or a basic data text even with map_wanted set, as that flag only words the
    // refusal.
    if (!std::holds_alternative<sector_table>(read->data)) {
        throw tool_error(path + ": not a map data file: it holds the basic data of a game " +
                         "executable, where a map data file (2,304 bytes) or its text is needed");
    }
    return std::move(*read);
}

sector_table read_map_argument(const std::string& path) {
    // std::get finds its alternative here, since read_map_file has already refused the other one.
    return std::get<sector_table>(read_map_file(path).data);
}

std::int64_t largest_data_input() {
    std::int64_t largest = std::max(largest_map_text, largest_basic_text);
    // Builds are numbered from 1, so the loop includes build_count.
    for (int build = 1; build <= build_count; ++build) {
        largest = std::max<std::int64_t>(largest, known_build_of(build).file_size);
    }
    return largest;
}

std::int64_t largest_text_input() {
    return std::max(largest_map_text, largest_basic_text);
}

std::string read_text_input(const std::string& path) {
    tool_input input(path, largest_text_input());
    byte_source& source = input.source();
    const file_kind kind = kind_of_content(source);
    if (kind == file_kind::map_data) {
        throw tool_error(path + ": a map data file (2,304 bytes), not a text; `hmktool export " +
                         path + "` writes its text");
    }
    // Asks for the build and not the kind, because the message names it. An executable of no known
    // build passes on and ends in the branch for a missing heading.
    if (const int build = detect_build(source); build > 0) {
        throw tool_error(path + ": a game executable, build " + known_build_of(build).label +
                         ", not a text; `hmktool export " + path +
                         "` writes the text of its mines and groups");
    }
    if (kind == file_kind::pcx_picture || kind == file_kind::bmp_picture ||
        kind == file_kind::session_file) {
        throw tool_error(path + ": " + kind_text(kind) + ", not a text written by export");
    }
    std::string text;
    if (kind == file_kind::data_text) {
        text = whole_text(path, source);
    } else {
        // No heading of either form: its first bytes are enough to say what stands there.
        source.seek(0);
        // Takes at most text_head_size bytes, then cuts the string to what read_some delivered, so
        // a short read leaves no zero filling at its end. An empty file gives an empty text.
        text.resize(static_cast<std::size_t>(std::min(source.size(), text_head_size)));
        text.resize(source.read_some({reinterpret_cast<std::uint8_t*>(text.data()), text.size()}));
    }
    input.close_input();
    return text;
}
