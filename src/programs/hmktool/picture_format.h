#pragma once

#include <string>

// The formats render and convert write a picture in.
enum class picture_format { ppm, png, bmp };

// The format OUT's extension names: .ppm, .png or .bmp, in any case. Standard output ("-") and
// a device or pipe named without one of them (/dev/null) take `unnamed`, the command's own
// format; any other name is refused with tool_error, so that no file gets a picture in a
// format its name does not say.
picture_format picture_format_of(const std::string& out, picture_format unnamed);

// "PNG", "BMP", "PPM": the name Qt's writers know the format by.
const char* qt_format_name(picture_format format);
