#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "programs/hmktool/tool_command.h"

// `hmktool info FILE...`: what each file is and what it holds. A file that cannot be read is
// named on standard error and makes the exit status 2; the other files are still described.
class info_command : public tool_command {
  public:
    CLI::App* add_to(CLI::App& program) override;
    int run() override;

  private:
    std::vector<std::string> files_;
};

std::unique_ptr<tool_command> make_info_command();

// The lines that describe one file, its name first. Raises tool_error when it cannot be read.
void describe_file(const std::string& path, std::ostream& out);
