#include "programs/hmktool/textconv_command.h"

#include <CLI/CLI.hpp>
#include <string>

#include "lib/io/byte_source.h"
#include "lib/kind/data_text.h"
#include "lib/kind/file_kind.h"
#include "programs/hmktool/data_argument.h"
#include "programs/hmktool/export_command.h"
#include "programs/hmktool/tool_files.h"
#include "programs/hmktool/tool_input.h"

namespace {

// One line for git to diff: what the file is and its size, so that a change of either shows.
// git hands the driver a temporary name, so the line does not carry it.
std::string one_line(const std::string& kind, byte_source& source) {
    return "(not map data nor a game executable: " + kind + ", " + std::to_string(source.size()) +
           " bytes)\n";
}

std::string kind_name(byte_source& source, const std::string& path) {
    const file_kind kind = kind_of_file(source, path);
    return kind == file_kind::game_executable ? "a game executable of no known build"
                                              : kind_text(kind);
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
            text = one_line(kind_name(source, file_), source);
        } else if (*form == data_form::map_text || *form == data_form::basic_text) {
            // Shown as it stands, an error in it included: git diffs what is there. One too
            // large to read is shown by its size.
            const auto bounded = read_bounded_text(source);
            text = bounded->text
                       ? *bounded->text
                       : one_line(std::string("a ") + text_form_name(bounded->form) +
                                      " larger than the largest one read (" +
                                      std::to_string(largest_text(bounded->form)) + " bytes)",
                                  source);
        } else {
            text = exported_text(*read_data_source(file_, source));
        }
        input.close_input();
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
