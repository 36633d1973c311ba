#include "lib/session/command_line.h"

#include <optional>

namespace {

std::optional<command_option> option_named(const std::string& argument) {
    if (argument == "-exe") {
        return command_option::exe;
    }
    if (argument == "-bin") {
        return command_option::bin;
    }
    if (argument == "-pcx") {
        return command_option::pcx;
    }
    return std::nullopt;
}

}  // namespace

std::vector<command_line_step> command_line_steps(const std::vector<std::string>& arguments,
                                                  const std::string& program_dir) {
    std::vector<command_line_step> steps;
    // Stops before the last argument: an option there has no value, and a lone value is not
    // an option.
    for (std::size_t at = 0; at + 1 < arguments.size(); ++at) {
        if (const auto option = option_named(arguments[at])) {
            ++at;
            steps.push_back({*option, resolve_path(arguments[at], program_dir)});
        }
    }
    return steps;
}

std::string resolve_path(const std::string& value, const std::string& program_dir) {
#ifdef _WIN32
    // A drive letter makes a full path; a leading backslash means the program's folder, not
    // the root of the drive.
    if (value.find(':') != std::string::npos) {
        return value;
    }
    if (!value.empty() && value.front() == '\\') {
        return program_dir + value.substr(1);
    }
#else
    if (!value.empty() && value.front() == '/') {
        return value;
    }
#endif
    return program_dir + value;
}
