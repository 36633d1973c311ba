#include "programs/hmktool/map_file.h"

#include <CLI/CLI.hpp>

#include "lib/io/byte_file.h"
#include "lib/io/data_files.h"
#include "lib/map/map_data.h"
#include "programs/hmktool/tool_command.h"
#include "programs/hmktool/tool_files.h"

sector_table read_map_file(const std::string& path) {
    byte_file file;
    open_to_read(path, file);
    const std::int64_t size = file.size();
    if (size != static_cast<std::int64_t>(map_data_size)) {
        throw tool_error(path + ": not a map data file: it holds " + std::to_string(size) +
                         " bytes, where a map data file holds 2,304");
    }
    map_bytes bytes{};
    file.read_bytes(bytes);
    close_checked(file);
    return sectors_from_map_data(bytes);
}

void add_map_options(CLI::App& command, std::string& file, std::string& reference) {
    command.add_option("MAP", file, "The map data file (.BIN, 2,304 bytes)")->required();
    command.add_option("--reference", reference,
                       "The map whose ways off the edge count as right (default: tlx_add.dat "
                       "beside hmktool)");
}

sector_table read_reference_map_file(const std::string& reference) {
    return read_map_file(reference.empty() ? program_folder() + map_defaults_name : reference);
}
