#include "programs/hmktool/map_file.h"

#include <CLI/CLI.hpp>

#include "lib/io/byte_file.h"
#include "lib/io/byte_source.h"
#include "lib/io/data_files.h"
#include "lib/map/map_data.h"
#include "programs/hmktool/tool_command.h"
#include "programs/hmktool/tool_files.h"

sector_table read_map_argument(const std::string& path) {
    byte_file file;
    open_to_read(path, file);
    const std::int64_t size = file.size();
    if (size != static_cast<std::int64_t>(map_data_size)) {
        throw tool_error(path + ": not a map data file: it holds " + std::to_string(size) +
                         " bytes, where a map data file holds 2,304");
    }
    file_source source(file);
    const sector_table sectors = read_sector_table(source);
    close_checked(file);
    return sectors;
}

void add_map_options(CLI::App& command, std::string& file, std::string& reference) {
    command.add_option("MAP", file, "The map data file (.BIN, 2,304 bytes)")->required();
    command.add_option("--reference", reference,
                       "The map whose ways off the edge count as right (default: tlx_add.dat "
                       "beside hmktool)");
}

sector_table read_reference_argument(const std::string& reference) {
    return read_map_argument(reference.empty() ? program_folder() + map_defaults_name : reference);
}
