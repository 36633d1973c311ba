#include "lib/kind/file_kind.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "lib/exe/builds.h"
#include "lib/exe/detection.h"
#include "lib/io/byte_source.h"
#include "lib/io/data_files.h"
#include "lib/map/map_data.h"
#include "lib/session/session_file.h"
#include "lib/text/text_helpers.h"

namespace {

constexpr std::uint8_t pcx_manufacturer = 10;
constexpr std::size_t head_size = 16;

bool starts_with(const std::vector<std::uint8_t>& head, const std::string& text) {
    return head.size() >= text.size() && std::equal(text.begin(), text.end(), head.begin());
}

bool has_ending(const std::string& name, const std::string& ending) {
    return name.size() >= ending.size() &&
           same_text_ignoring_case(name.substr(name.size() - ending.size()), ending);
}

std::vector<std::uint8_t> head_of(byte_source& file) {
    file.seek(0);
    std::vector<std::uint8_t> head(
        static_cast<std::size_t>(std::min<std::int64_t>(file.size(), head_size)));
    file.read_exact(head);
    file.seek(0);
    return head;
}

}  // namespace

file_kind kind_of_file(byte_source& file, const std::string& name) {
    const std::int64_t size = file.size();
    const std::vector<std::uint8_t> head = head_of(file);
    if (size == static_cast<std::int64_t>(map_data_size)) {
        return file_kind::map_data;
    }
    if (build_of_size(size) > 0 || starts_with(head, "MZ") || has_ending(name, ".exe")) {
        return file_kind::game_executable;
    }
    if (!head.empty() && head[0] == pcx_manufacturer) {
        return file_kind::pcx_picture;
    }
    if (starts_with(head, session_heading) || has_ending(name, session_file_name)) {
        return file_kind::session_file;
    }
    return file_kind::other;
}

std::optional<std::string> kind_to_keep(byte_source& file, const std::string& name) {
    switch (kind_of_file(file, name)) {
        case file_kind::game_executable: {
            const int build = detect_build(file);
            file.seek(0);
            if (build < 0) {
                return std::nullopt;
            }
            return std::string("a game executable, build ") + known_build_of(build).label;
        }
        case file_kind::pcx_picture:
            return "a PCX picture";
        case file_kind::session_file:
            return "a session file";
        default:
            return std::nullopt;
    }
}
