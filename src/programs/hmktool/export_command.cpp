/*
 * Turns a map data file or an executable of a known build into text and writes it to a file or
 * standard output. run() takes the lock, checks the target and then lets export_text open the
 * input, settle its form, read it and render it. The text is complete before write_output is
 * called, so an unsuitable input is refused before anything is written.
 */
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

// Works for data read from an executable alone: the build must be a known one, and a basic data
// text carries 0.
std::string basic_export(const data_file& file) {
    const auto& basic = std::get<basic_argument>(file.data);
    const std::string about = std::string(known_build_of(file.build).label) +
                              (basic.patched.value_or(false) ? ", patched" : ", not patched");
    return basic_data_text(basic.settings, about);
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
    // A missing -o and a plain - mean the same from here on.
    const std::string output = output_.empty() ? std::string(standard_output_name) : output_;
    const file_lock lock = lock_output(output);
    if (!is_standard_output(output)) {
        check_output({output, {file_}, output_kind::text, force_});
    }
    write_output(output, export_text(file_));
    return exit_done;
}

std::unique_ptr<tool_command> make_export_command() {
    return std::make_unique<export_command>();
}

// Takes every form but map_file for executable data, so a text form must not be passed in.
std::string exported_text(const data_file& file) {
    if (file.form == data_form::map_file) {
        return map_data_text(std::get<sector_table>(file.data));
    }
    return basic_export(file);
}

std::string export_text(const std::string& path) {
    tool_input input(path, largest_data_input());
    byte_source& source = input.source();
    const auto form = form_of_source(source);
    if (!form) {
        throw tool_error(not_data_refusal(path, source, false));
    }
    if (*form == data_form::map_text || *form == data_form::basic_text) {
        const bool map = *form == data_form::map_text;
        throw tool_error(path + ": already a " + (map ? "map" : "basic") +
                         " data text; `hmktool import " + path + " -o " +
                         (map ? "MAP.bin" : "GAME.exe") + "` turns it into bytes");
    }
    // Dereferenced without a check: form_of_source has already given this source a form and the
    // texts are refused above, so read_data_source has data to return.
    std::string text = exported_text(*read_data_source(path, source));
    input.close_input();
    return text;
}
