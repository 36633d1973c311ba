#pragma once

#include <string>

#include "lib/map/sector_record.h"

// The sector table of the map data file named on the command line, read by the library's
// reader without write access (a script may check a file it may not change). Raises tool_error
// (exit status 2) when the file cannot be read or is not 2,304 bytes long: a file of another
// length is not a map, and the findings of its first 2,304 bytes would mislead.
sector_table read_map_argument(const std::string& path);

namespace CLI {
class App;
}

// The map data file a command works on, as its first argument, and the map whose ways off
// the edge count as right (--reference; the default map data beside the program when empty),
// each read as read_map_argument reads it.
void add_map_options(CLI::App& command, std::string& file, std::string& reference);
sector_table read_reference_argument(const std::string& reference);

// The folder of the running hmktool with its trailing separator: the default data files
// (tlx_add.dat, tlx_map.bmp) lie beside the program, as they do beside the editor. Each kind
// of host finds it its own way (platform/program_folder_*.cpp).
std::string program_folder();
