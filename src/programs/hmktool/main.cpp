#include <CLI/CLI.hpp>
#include <exception>
#include <iostream>

#include "lib/io/hmk_error.h"
#include "lib/io/temporary_files.h"
#include "programs/hmktool/completion_script.h"
#include "programs/hmktool/help_formatter.h"
#include "programs/hmktool/tool_commands.h"
#include "programs/hmktool/tool_files.h"
#include "programs/hmktool/usage_mistakes.h"

namespace {

constexpr const char* tool_version = "hmktool 1.1b (HMK Strategic Map Editor)";

int run_chosen(const std::vector<std::unique_ptr<tool_command>>& commands,
               const std::vector<CLI::App*>& subcommands) {
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (subcommands[i]->parsed()) {
            return commands[i]->run();
        }
    }
    return exit_usage;
}

int run_program(int argc, char* argv[]) {
    CLI::App program{"The Harrowmark map editor's files from the command line: no display needed.",
                     "hmktool"};
    // Set first: each command takes the program's formatter when it is added.
    program.formatter(std::make_shared<help_formatter>());
    program.set_version_flag("--version", tool_version);
    program.set_help_all_flag("--help-all", "Print this help and every command's options");
    program.require_subcommand(1);

    const auto commands = all_tool_commands();
    std::vector<CLI::App*> subcommands;
    for (const auto& command : commands) {
        subcommands.push_back(command->add_to(program));
    }

    // Hidden: the build writes the completion beside the program with it.
    program
        .add_flag_callback("--bash-completion",
                           [&program] {
                               std::cout << bash_completion_script(program);
                               throw CLI::Success();
                           })
        ->group("");

    if (const auto answer = unknown_command(program, argc, argv)) {
        print_error(*answer);
        return exit_usage;
    }
    try {
        program.parse(argc, argv);
    } catch (const CLI::Success& done) {
        return program.exit(done);  // --help, --help-all, --version, --bash-completion
    } catch (const CLI::ParseError& error) {
        // A mistyped option is answered with the closest one the command takes.
        const std::vector<std::string> answers = unknown_options(program, argc, argv);
        if (answers.empty()) {
            program.exit(error);
        }
        for (const std::string& answer : answers) {
            print_error(answer);
        }
        return exit_usage;
    }

    // A command stopped by Ctrl+C or a kill leaves no temporary file of its output behind.
    remove_temporaries_when_stopped();
    try {
        return run_chosen(commands, subcommands);
    } catch (const tool_error& error) {
        print_error(error.what());
        return error.status;
    } catch (const hmk_error& error) {
        print_error(error.what());
        return exit_usage;
    }
}

}  // namespace

// Whatever else fails (memory for a file's contents, the file system's own errors) ends the
// command with its reason and the status of a file it cannot read, never with an abort.
int main(int argc, char* argv[]) {
    hold_standard_output();
    int status = exit_usage;
    try {
        status = run_program(argc, argv);
    } catch (const std::exception& error) {
        print_error(error.what());
        return exit_usage;
    } catch (...) {
        print_error("an unknown failure");
        return exit_usage;
    }
    // Whatever the command printed must have reached its output, the help included.
    try {
        check_standard_output();
    } catch (const tool_error& error) {
        print_error(error.what());
        return exit_usage;
    }
    return status;
}
