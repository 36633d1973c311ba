#pragma once

#include <cstddef>
#include <cstdint>

#include "lib/map/sector_record.h"

// What of hmktool needs Qt lives in one module beside the program, libhmktool_qt.so, loaded
// only by the commands that use it: a start that links Qt costs many times what converting a
// map picture to PPM costs. These are the module's entry points; each reports a failure as
// text in `error` (at most error_size bytes with its end) and returns false.

// Writes a BMP held in memory to path as a PNG or a BMP ("PNG", "BMP").
extern "C" bool hmktool_write_qt_picture(const std::uint8_t* bmp, std::size_t bmp_size,
                                         const char* path, const char* format, char* error,
                                         std::size_t error_size);

// What render hands the module: the tables it has read and the files named on its command
// line. The chosen picture is read as "Load Map" reads a file; an empty one means the
// default picture, read as "Default Map" reads it. The sectors whose bytes differ from
// `changed_from` are framed; `scale` (1..4) multiplies every length of the drawing.
struct render_request {
    const sector_table* sectors;
    const sector_table* reference;
    const sector_table* changed_from;
    const char* chosen_picture;
    const char* default_picture;
    const char* output;  // "-" for standard output
    int scale;
    const char* format;  // "PNG", "BMP" or "PPM"
};

// Draws the map of `request` and writes it to its output in its format.
extern "C" bool hmktool_render_map(const render_request* request, char* error,
                                   std::size_t error_size);

// The module's file name, looked for in hmktool's own folder.
constexpr const char* qt_module_name = "libhmktool_qt.so";

// The entry point `name` of the module, which is loaded on the first call. Raises tool_error
// when the module cannot be loaded or lacks the entry point.
void* qt_module_entry(const char* name);

template <typename Function>
Function* qt_module_function(const char* name) {
    return reinterpret_cast<Function*>(qt_module_entry(name));
}
