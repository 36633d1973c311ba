/*
 * Writes an exported text back as bytes. run() reads the text and lets its heading choose: map
 * data is written out as a whole file, basic data is put into the blocks of an executable that
 * already exists. In both cases the text is parsed in full before the target is written, so an
 * error in it changes nothing there. Refusals that come before the write say so in their message.
 */
#include "programs/hmktool/import_command.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "lib/exe/basic_text.h"
#include "lib/exe/detection.h"
#include "lib/exe/write_basic.h"
#include "lib/io/byte_file.h"
#include "lib/io/byte_source.h"
#include "lib/io/io_error.h"
#include "lib/map/map_data.h"
#include "lib/map/map_text.h"
#include "lib/text/text_records.h"
#include "programs/hmktool/data_argument.h"
#include "programs/hmktool/output_guard.h"
#include "programs/hmktool/tool_files.h"

namespace {

[[noreturn]] void refuse_text(const std::string& path, const text_error& error) {
    throw tool_error(path + ": " + error.message() + "; nothing was written");
}

void import_map_data(const std::string& text_path, const std::string& text,
                     const std::string& target) {
    const auto map = read_map_data_text(text);
    if (!map.value) {
        refuse_text(text_path, map.error);
    }
    // The bytes are built in memory from a map that parsed without error and handed over in one
    // call; write_output takes characters, hence the cast.
    const map_bytes bytes = map_data_bytes(*map.value);
    write_output(target, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

void import_basic_data(const std::string& text_path, const std::string& text,
                       const std::string& target) {
    const auto settings = read_basic_data_text(text);
    if (!settings.value) {
        refuse_text(text_path, settings.error);
    }
    // Standard output holds no executable to put the blocks into, so it is refused here, while map
    // data, being a whole file, may go there.
    if (is_standard_output(target)) {
        throw tool_error(text_path +
                         ": basic data goes into an existing game executable, which -o names; "
                         "standard output cannot take it; nothing was written");
    }
    // Checked before the first byte: the target exists and is of a known build.
    byte_file exe;
    if (!exe.open_for_reading(target)) {
        throw tool_error(target + ": cannot be opened as a game executable; nothing was written");
    }
    file_source source(exe);
    const int build = detect_build(source);
    // Worked out while the file is still open, since it looks at the content again; the throw
    // waits until the file is closed.
    const std::string reason = build < 0 ? why_no_known_build(source) : "";
    close_checked(exe);
    if (build < 0) {
        throw tool_error(target + ": not a game executable of a known build: " + reason +
                         "; nothing was written");
    }
    try {
        // Takes the target by name, after the reading handle is closed. A false result is reported
        // as nothing written; an io_error brings its own text, and the message then makes no such
        // promise.
        if (!write_basic_blocks(target, build, *settings.value)) {
            throw tool_error(target + ": cannot be written in place; nothing was written");
        }
    } catch (const io_error& error) {
        // The editor's texts break lines with a carriage return; a terminal wants blanks.
        std::string reported = error.what();
        std::replace(reported.begin(), reported.end(), '\r', ' ');
        throw tool_error(target + ": " + reported);
    }
}

}  // namespace

CLI::App* import_command::add_to(CLI::App& program) {
    CLI::App* command = program.add_subcommand(
        "import",
        "Turn a text written by export back into bytes: a map data text into a new or replaced "
        "map data file, a basic data text into an existing game executable of a known build.");
    command->add_option("TEXT", text_, "The text to read")->required();
    command
        ->add_option("-o,--output", output_,
                     "The map data file or game executable to write; - writes a map data file to "
                     "standard output")
        ->required();
    add_force_option(*command, force_);
    return command;
}

int import_command::run() {
    // Held until the output is written: an executable's blocks, detected, checked, backed up
    // and written, all come from one writer.
    const file_lock lock = lock_output(output_);
    const std::string text = read_text_input(text_);
    const text_line heading = text_heading(text);
    if (heading.source == map_text_heading) {
        if (!is_standard_output(output_)) {
            check_output({output_, {text_}, output_kind::map_data, force_});
        }
        import_map_data(text_, text, output_);
    } else if (heading.source == basic_text_heading) {
        import_basic_data(text_, text, output_);
    } else {
        // Reported in the same shape as a parser's error: heading.number gives the line, and what
        // was found is the heading in quotes, or "no heading" where the line has no words.
        refuse_text(text_,
                    text_error{heading.number,
                               heading.words.empty() ? "no heading" : "\"" + heading.source + "\"",
                               std::string("the heading \"") + map_text_heading + "\" or \"" +
                                   basic_text_heading + "\"",
                               ""});
    }
    return exit_done;
}

std::unique_ptr<tool_command> make_import_command() {
    return std::make_unique<import_command>();
}
