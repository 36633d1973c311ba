#pragma once

#include <string>

#include "lib/io/hmk_error.h"

namespace CLI {
class App;
}

// What hmktool hands back to the shell: 0 when the command did its work, 1 when `check` found
// something (so a mod's scripts can stop on it), 2 for a usage error or a file that cannot be
// read.
enum exit_status : int { exit_done = 0, exit_findings = 1, exit_usage = 2 };

// A failure that ends a command: printed on standard error, the program exits with `status`.
class tool_error : public hmk_error {
  public:
    explicit tool_error(const std::string& text, exit_status exit_with = exit_usage)
        : hmk_error(text), status(exit_with) {}
    exit_status status;
};

// One command of hmktool. add_to() declares its name, help and options on the program's
// command line; run() does the work once the line has been parsed into those options.
class tool_command {
  public:
    virtual ~tool_command() = default;
    virtual CLI::App* add_to(CLI::App& program) = 0;
    virtual int run() = 0;
};
