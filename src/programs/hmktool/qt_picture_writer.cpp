/*
 * Passes the picture to the Qt module's writer, looked up on the first call and then kept, and
 * turns its false return into a tool_error naming the path.
 */
#include "programs/hmktool/qt_picture_writer.h"

#include <array>

#include "programs/hmktool/qt_module.h"
#include "programs/hmktool/tool_command.h"

void write_qt_picture(const std::uint8_t* bmp, std::size_t size, const std::string& path,
                      const char* format) {
    static auto* const write =
        qt_module_function<decltype(hmktool_write_qt_picture)>("hmktool_write_qt_picture");
    std::array<char, 512> error{};
    if (!write(bmp, size, path.c_str(), format, error.data(), error.size())) {
        throw tool_error(path + ": " + error.data());
    }
}
