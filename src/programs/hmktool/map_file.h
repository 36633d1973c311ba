#pragma once

#include <string>

#include "lib/map/sector_record.h"
#include "programs/hmktool/data_argument.h"

namespace CLI {
class App;
}

// The map data file a command works on, as its first argument, and the map whose ways off
// the edge count as right (--reference; the default map data beside the program when empty),
// each read as read_map_argument reads it: the binary file or its text.
void add_map_options(CLI::App& command, std::string& file, std::string& reference);
void add_reference_option(CLI::App& command, std::string& reference);
sector_table read_reference_argument(const std::string& reference);

// The folder of the running hmktool with its trailing separator: the default data files
// (tlx_add.dat, tlx_map.bmp) lie beside the program, as they do beside the editor. Each kind
// of host finds it its own way (platform/program_folder_*.cpp).
std::string program_folder();
// The running hmktool itself, found the same way; empty when the host cannot tell.
std::string program_file();
