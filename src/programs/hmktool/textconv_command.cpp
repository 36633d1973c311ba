#include "programs/hmktool/textconv_command.h"

#include <CLI/CLI.hpp>
#include <string>

#include "lib/io/byte_source.h"
#include "lib/kind/file_kind.h"
#include "programs/hmktool/data_argument.h"
#include "programs/hmktool/export_command.h"
#include "programs/hmktool/tool_files.h"
#include "programs/hmktool/tool_input.h"

namespace {

const char* kind_name(file_kind kind) {
    switch (kind) {
        case file_kind::game_executable:
            return "a game executable of no known build";
        case file_kind::pcx_picture:
            return "a PCX picture";
        case file_kind::session_file:
            return "a session file";
        case file_kind::map_data:
        case file_kind::other:
            break;
    }
    return "a file of no kind the editor knows";
}

// One line for git to diff: what the file is and its size, so that a change of either shows.
// git hands the driver a temporary name, so the line does not carry it.
std::string one_line(byte_source& source, const std::string& path) {
    return "(not map data nor a game executable: " +
           std::string(kind_name(kind_of_file(source, path))) + ", " +
           std::to_string(source.size()) + " bytes)\n";
}

class textconv_command : public tool_command {
  public:
    CLI::App* add_to(CLI::App& program) override {
        CLI::App* command = program.add_subcommand(
            "textconv",
            "Print the text git should diff for a file: export's text of a map data file or a "
            "game executable, a text written by export as it is, and for any other file one "
            "line saying what it is and its size. Exit status 0 for every file it can read, so "
            "that git never stops on a file of another kind (see README: A mod in git).");
        command->add_option("FILE", file_, "The file git hands the driver; - for standard input")
            ->required();
        return command;
    }

    int run() override {
        tool_input input(file_, largest_data_input());
        byte_source& source = input.source();
        std::string text;
        const auto form = form_of_source(source);
        if (!form) {
            text = one_line(source, file_);
        } else if (*form == data_form::map_text || *form == data_form::basic_text) {
            // Shown as it stands, an error in it included: git diffs what is there.
            text = *read_data_text(source);
        } else {
            text = exported_text(*read_data_source(file_, source));
        }
        input.close();
        write_standard_output(text);
        return exit_done;
    }

  private:
    std::string file_;
};

}  // namespace

std::unique_ptr<tool_command> make_textconv_command() {
    return std::make_unique<textconv_command>();
}
