/*
 * Declares the map and reference options that several commands can share, and turns the parsed
 * reference into a sector table.
 */
#include "programs/hmktool/map_file.h"

#include <CLI/CLI.hpp>

#include "lib/io/byte_file.h"
#include "lib/io/byte_source.h"
#include "lib/io/data_files.h"
#include "lib/map/map_data.h"
#include "programs/hmktool/tool_command.h"
#include "programs/hmktool/tool_files.h"

// Both strings are bound by reference and filled during parsing, so they must live at least that
// long.
void add_map_options(CLI::App& command, std::string& file, std::string& reference) {
    command
        .add_option("MAP", file,
                    "The map data file (.BIN, 2,304 bytes) or its text written by export")
        ->required();
    add_reference_option(command, reference);
}

void add_reference_option(CLI::App& command, std::string& reference) {
    command.add_option("--reference", reference,
                       "The map whose ways off the edge count as right (default: tlx_add.dat "
                       "beside hmktool)");
}

sector_table read_reference_argument(const std::string& reference) {
    // The folder already ends in a separator, so the name is simply appended.
    return read_map_argument(reference.empty() ? program_folder() + map_defaults_name : reference);
}
