#include "programs/hmktool/export_command.h"

#include <CLI/CLI.hpp>

#include "lib/exe/basic_reader.h"
#include "lib/exe/basic_text.h"
#include "lib/exe/builds.h"
#include "lib/exe/detection.h"
#include "lib/io/byte_source.h"
#include "lib/map/map_data.h"
#include "lib/map/map_text.h"
#include "lib/text/text_records.h"
#include "programs/hmktool/data_argument.h"
#include "programs/hmktool/output_guard.h"
#include "programs/hmktool/tool_files.h"
#include "programs/hmktool/tool_input.h"

namespace {

std::string map_export(byte_source& file) {
    return map_data_text(read_sector_table(file));
}

std::string basic_export(byte_source& file, int build) {
    const executable_basic found = read_executable_basic(file, build);
    const std::string about =
        std::string(known_build_of(build).label) + (found.patched ? ", patched" : ", not patched");
    return basic_data_text(found.settings, about);
}

}  // namespace

CLI::App* export_command::add_to(CLI::App& program) {
    CLI::App* command = program.add_subcommand(
        "export",
        "Write a map data file, or the mines and enemy groups of a game executable, as "
        "readable text that import turns back into the same bytes.");
    command->add_option("FILE", file_, "A map data file or a game executable")->required();
    command->add_option("-o,--output", output_,
                        "The text file to write; - or none for standard output");
    add_force_option(*command, force_);
    return command;
}

int export_command::run() {
    const std::string output = output_.empty() ? std::string(standard_output_name) : output_;
    if (!is_standard_output(output)) {
        check_output({output, {file_}, false, force_});
    }
    write_output(output, export_text(file_));
    return exit_done;
}

std::unique_ptr<tool_command> make_export_command() {
    return std::make_unique<export_command>();
}

std::string export_text(const std::string& path) {
    tool_input input(path, largest_data_input());
    byte_source& source = input.source();
    std::string text;
    if (source.size() == static_cast<std::int64_t>(map_data_size)) {
        text = map_export(source);
    } else if (const int build = detect_build(source); build > 0) {
        text = basic_export(source, build);
    } else if (const auto written = read_data_text(source)) {
        const bool map = text_heading(*written).source == map_text_heading;
        throw tool_error(path + ": already a " + (map ? "map" : "basic") +
                         " data text; `hmktool import " + path + " -o " +
                         (map ? "MAP.bin" : "GAME.exe") + "` turns it into bytes");
    } else {
        throw tool_error(path +
                         ": neither a map data file (2304 bytes) nor a game executable of a known "
                         "build: " +
                         why_no_known_build(source));
    }
    input.close();
    return text;
}
