#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Writes a BMP held in memory to path as a PNG or a BMP ("PNG", "BMP") through Qt's image
// classes in hmktool's Qt module. Raises tool_error when the module cannot be loaded or the
// picture cannot be written.
void write_qt_picture(const std::uint8_t* bmp, std::size_t size, const std::string& path,
                      const char* format);
