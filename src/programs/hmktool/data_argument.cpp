#include "programs/hmktool/data_argument.h"

#include <algorithm>

#include "lib/exe/basic_reader.h"
#include "lib/exe/basic_text.h"
#include "lib/exe/builds.h"
#include "lib/exe/detection.h"
#include "lib/io/byte_source.h"
#include "lib/map/map_data.h"
#include "lib/map/map_text.h"
#include "lib/text/text_records.h"
#include "programs/hmktool/tool_command.h"
#include "programs/hmktool/tool_input.h"

namespace {

// Far beyond the text of either form (some 30 and 5 KB), so that a large file of another
// kind is never read whole just to find that it is no text.
constexpr std::int64_t largest_text = std::int64_t{1} << 22;

std::optional<std::string> text_of(byte_source& source) {
    if (source.size() > largest_text) {
        return std::nullopt;
    }
    source.seek(0);
    std::string text(static_cast<std::size_t>(source.size()), '\0');
    source.read_exact({reinterpret_cast<std::uint8_t*>(text.data()), text.size()});
    const std::string heading = text_heading(text).source;
    if (heading != map_text_heading && heading != basic_text_heading) {
        return std::nullopt;
    }
    return text;
}

template <typename T>
T value_or_refuse(const std::string& path, text_result<T> result) {
    if (!result.value) {
        throw tool_error(path + ": " + result.error.message());
    }
    return std::move(*result.value);
}

data_file from_text(const std::string& path, const std::string& text) {
    if (text_heading(text).source == map_text_heading) {
        return {value_or_refuse(path, read_map_data_text(text)), data_form::map_text, text, 0};
    }
    return {basic_argument{value_or_refuse(path, read_basic_data_text(text)), std::nullopt},
            data_form::basic_text, text, 0};
}

std::optional<data_file> read_file(const std::string& path, std::string& refusal, bool map_wanted) {
    tool_input input(path, largest_data_input());
    byte_source& source = input.source();
    auto read = read_data_source(path, source);
    if (!read) {
        refusal = not_data_refusal(path, source, map_wanted);
    }
    input.close();
    return read;
}

}  // namespace

std::optional<data_form> form_of_source(byte_source& source) {
    if (source.size() == static_cast<std::int64_t>(map_data_size)) {
        return data_form::map_file;
    }
    if (detect_build(source) > 0) {
        return data_form::executable;
    }
    if (const auto text = text_of(source)) {
        return text_heading(*text).source == map_text_heading ? data_form::map_text
                                                              : data_form::basic_text;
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
    return from_text(path, *text_of(source));
}

std::string not_data_refusal(const std::string& path, byte_source& source, bool map_wanted) {
    if (map_wanted) {
        return path + ": not a map data file: it holds " + std::to_string(source.size()) +
               " bytes, where a map data file holds 2,304, and it is no map data text (first "
               "line \"" +
               map_text_heading + "\")";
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
    if (!std::holds_alternative<sector_table>(read->data)) {
        throw tool_error(path + ": not a map data file: it holds the basic data of a game " +
                         "executable, where a map data file (2,304 bytes) or its text is needed");
    }
    return std::move(*read);
}

sector_table read_map_argument(const std::string& path) {
    return std::get<sector_table>(read_map_file(path).data);
}

std::optional<std::string> read_data_text(byte_source& source) {
    return text_of(source);
}

std::int64_t largest_data_input() {
    std::int64_t largest = largest_text;
    for (int build = 1; build <= build_count; ++build) {
        largest = std::max<std::int64_t>(largest, known_build_of(build).file_size);
    }
    return largest;
}

std::string read_text_input(const std::string& path) {
    tool_input input(path, largest_data_input());
    byte_source& source = input.source();
    const std::int64_t size = source.size();
    if (size == static_cast<std::int64_t>(map_data_size)) {
        throw tool_error(path + ": a map data file (2,304 bytes), not a text; `hmktool export " +
                         path + "` writes its text");
    }
    if (const int build = detect_build(source); build > 0) {
        throw tool_error(path + ": a game executable, build " + known_build_of(build).label +
                         ", not a text; `hmktool export " + path +
                         "` writes the text of its mines and groups");
    }
    if (size > largest_text) {
        throw tool_error(path + ": " + std::to_string(size) +
                         " bytes, far more than any text export writes");
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    source.seek(0);
    source.read_exact({reinterpret_cast<std::uint8_t*>(text.data()), text.size()});
    input.close();
    return text;
}
