/*
 * Picks a picture format from the output's name and turns a format into Qt's name for it. The name
 * is matched against one table first; the file system is asked only when nothing matched.
 */
#include "programs/hmktool/picture_format.h"

#include <sys/stat.h>

#include <utility>

#include "lib/text/text_helpers.h"
#include "programs/hmktool/tool_command.h"
#include "programs/hmktool/tool_files.h"

namespace {

constexpr std::pair<const char*, picture_format> formats[] = {
    {"ppm", picture_format::ppm}, {"png", picture_format::png}, {"bmp", picture_format::bmp}};

bool is_device_or_pipe(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode));
}

}  // namespace

picture_format picture_format_of(const std::string& out, picture_format unnamed) {
    const auto slash = out.rfind('/');
    const auto dot = out.rfind('.');
    // A dot counts only after the last slash: maps.d/out has no extension, while out.old.png has
    // png.
    const bool has_extension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string extension = has_extension ? out.substr(dot + 1) : std::string();
    for (const auto& [name, format] : formats) {
        if (same_text_ignoring_case(extension, name)) {
            return format;
        }
    }
    // Reached only when no known extension matched, so a pipe named x.png still gets a PNG. A path
    // that does not exist fails stat and goes on to the refusal.
    if (is_standard_output(out) || is_device_or_pipe(out)) {
        return unnamed;
    }
    throw tool_error(out +
                     ": the picture is written as .png, .bmp or .ppm, chosen by the "
                     "name's extension" +
                     (has_extension ? ", not ." + extension : std::string(", and it has none")));
}

const char* qt_format_name(picture_format format) {
    switch (format) {
        case picture_format::png:
            return "PNG";
        case picture_format::bmp:
            return "BMP";
        case picture_format::ppm:
            break;
    }
    return "PPM";
}
