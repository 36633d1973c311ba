#include "programs/hmktool/render_command.h"

#include <CLI/CLI.hpp>
#include <array>

#include "lib/io/data_files.h"
#include "programs/hmktool/map_file.h"
#include "programs/hmktool/output_guard.h"
#include "programs/hmktool/qt_module.h"

CLI::App* render_command::add_to(CLI::App& program) {
    CLI::App* command = program.add_subcommand(
        "render",
        "Draw a map data file over the map picture as a PNG: the editor's 473 x 405 map area "
        "with its strips, each sector's type, the ways to its neighbours by kind and the "
        "disagreeing ways marked, and the legend below. Needs no display.");
    add_map_options(*command, file_, reference_);
    command->add_option("-o,--output", output_, "The PNG to write")->required();
    command->add_option("--picture", picture_,
                        "The map picture, a PCX or BMP (default: tlx_map.bmp beside hmktool)");
    add_force_option(*command, force_);
    return command;
}

int render_command::run() {
    const sector_table sectors = read_map_argument(file_);
    const sector_table reference = read_reference_argument(reference_);
    const std::string default_picture = program_folder() + default_picture_name;
    check_output({output_, {file_, reference_, picture_}, false, force_});
    const render_request request{&sectors, &reference, picture_.c_str(), default_picture.c_str(),
                                 output_.c_str()};
    auto* const render = qt_module_function<decltype(hmktool_render_map)>("hmktool_render_map");
    std::array<char, 1024> error{};
    if (!render(&request, error.data(), error.size())) {
        throw tool_error(error.data());
    }
    return exit_done;
}

std::unique_ptr<tool_command> make_render_command() {
    return std::make_unique<render_command>();
}
