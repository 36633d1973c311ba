#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Writes a BMP held in memory to path as a PNG or a BMP ("PNG", "BMP") through Qt's image
// classes, which live in a module beside hmktool and are loaded on the first call. Raises
// tool_error when the module cannot be loaded or the picture cannot be written.
void write_qt_picture(const std::uint8_t* bmp, std::size_t size, const std::string& path,
                      const char* format);

// The module's one entry point.
extern "C" bool hmktool_write_qt_picture(const std::uint8_t* bmp, std::size_t bmp_size,
                                         const char* path, const char* format, char* error,
                                         std::size_t error_size);
using write_qt_picture_function = decltype(&hmktool_write_qt_picture);

// The module's file name, looked for in hmktool's own folder.
constexpr const char* qt_picture_module_name = "libhmktool_qt.so";
