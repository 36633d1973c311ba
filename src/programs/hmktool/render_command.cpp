/*
 * Declares render's options and runs the command. The options fill the members, which run() reads:
 * it locks the output, reads the map tables, checks the picture and the output, and only then has
 * the Qt module draw and write. The module reports failure by return value and text, which run()
 * turns into a tool_error.
 */
#include "programs/hmktool/render_command.h"

#include <CLI/CLI.hpp>
#include <array>

#include "lib/io/data_files.h"
#include "programs/hmktool/map_file.h"
#include "programs/hmktool/output_guard.h"
#include "programs/hmktool/picture_format.h"
#include "programs/hmktool/qt_module.h"
#include "programs/hmktool/tool_files.h"
#include "programs/hmktool/tool_input.h"
#include "programs/hmktool/usage_mistakes.h"

CLI::App* render_command::add_to(CLI::App& program) {
    CLI::App* command = program.add_subcommand(
        "render",
        "Draw a map data file (or its text) over the map picture as a PNG, a BMP or a PPM, "
        "chosen by the output's extension (PNG on standard output): the editor's 473 x "
        "405 map area with its strips, each sector's type, the ways to its neighbours by kind, "
        "the disagreeing ways marked and the sectors changed from the default map framed, and "
        "a legend of what the picture shows below. Needs no display.");
    add_map_options(*command, file_, reference_);
    command
        ->add_option("-o,--output", output_,
                     "The picture to write, .png, .bmp or .ppm; - for a PNG on standard output")
        ->required();
    // The drawing multiplies its sizes by this number without checking it again, so the range is
    // kept here. At 4 the 473 x 405 map area becomes 1892 x 1620 pixels.
    command
        ->add_option("--scale", scale_,
                     "Draw every length N times, 1 to 4 (default 1): lines, letters and the "
                     "picture drawn sharp at that size")
        ->check(one_of({"1", "2", "3", "4"}));
    command->add_option("--changed-from", changed_from_,
                        "Frame the sectors whose bytes differ from this map data file or text "
                        "(default: tlx_add.dat beside hmktool)");
    command->add_option("--picture", picture_,
                        "The map picture, a PCX or BMP (default: tlx_map.bmp beside hmktool)");
    add_force_option(*command, force_);
    return command;
}

int render_command::run() {
    // A local of run(), so the lock is let go only after the module has written the picture, or
    // when an exception leaves the function.
    const file_lock lock = lock_output(output_);
    const sector_table sectors = read_map_argument(file_);
    const sector_table reference = read_reference_argument(reference_);
    const sector_table changed_from = read_reference_argument(changed_from_);
    const std::string default_picture = program_folder() + default_picture_name;
    // Worded as every file hmktool cannot read; what the picture holds is the module's to say.
    check_readable(picture_.empty() ? default_picture : picture_);
    // A file of another kind is named first; the name's extension is checked before --force
    // lets the guard keep a game executable's backup, so nothing happens to an output that
    // is not going to be written.
    const output_to_write write{
        output_, {file_, reference_, changed_from_, picture_}, output_kind::picture, force_};
    const bool to_file = !is_standard_output(output_);
    // Exactly one of the two guard calls runs for a file, and none for standard output. With
    // --force and an output named map.txt, picture_format_of throws before the guard is reached.
    if (to_file && !force_) {
        check_output(write);
    }
    const picture_format format = picture_format_of(output_, picture_format::png);
    if (to_file && force_) {
        check_output(write);
    }
    // The request holds bare pointers to these locals and members, so they must outlive the call
    // below. An empty picture_ is passed on as it is: the module then reads default_picture.
    const render_request request{&sectors,
                                 &reference,
                                 &changed_from,
                                 picture_.c_str(),
                                 default_picture.c_str(),
                                 output_.c_str(),
                                 scale_,
                                 qt_format_name(format)};
    // The module is first needed here, so a command refused by the checks above never pays for
    // loading Qt.
    auto* const render = qt_module_function<decltype(hmktool_render_map)>("hmktool_render_map");
    std::array<char, 1024> error{};
    if (!render(&request, error.data(), error.size())) {
        // The module's text already names the file where one is at fault, so no path is put before
        // it.
        throw tool_error(error.data());
    }
    return exit_done;
}

std::unique_ptr<tool_command> make_render_command() {
    return std::make_unique<render_command>();
}
