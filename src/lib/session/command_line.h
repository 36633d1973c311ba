#pragma once

#include <string>
#include <vector>

// The options the editor takes on its command line, each followed by one file path.
enum class command_option { exe, bin, pcx };

struct command_line_step {
    command_option option;
    std::string path;  // the option's value as resolved by resolve_path
    bool operator==(const command_line_step&) const = default;
};

// The files named on the command line, in the order given. "-exe", "-bin" and "-pcx" (case
// matters) take the next argument as their value, whatever it looks like, even another option;
// anything else is skipped, and the last argument is never taken as an option. Each value is
// resolved against the program's folder.
std::vector<command_line_step> command_line_steps(const std::vector<std::string>& arguments,
                                                  const std::string& program_dir);

// The path an option's value stands for. A full path is used unchanged; any other value is
// taken relative to the program's folder (ending in the path separator), never to the working
// folder. An empty value gives the program's folder.
std::string resolve_path(const std::string& value, const std::string& program_dir);
