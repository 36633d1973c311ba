#pragma once

#include <memory>
#include <string>

#include "programs/hmktool/data_argument.h"
#include "programs/hmktool/tool_command.h"

// `hmktool export FILE [-o TEXT]`: the readable text of a map data file or of a game
// executable's basic data, on standard output or into TEXT.
class export_command : public tool_command {
  public:
    CLI::App* add_to(CLI::App& program) override;
    int run() override;

  private:
    std::string file_;
    std::string output_;
    bool force_ = false;
};

std::unique_ptr<tool_command> make_export_command();

// The text of the file: map data for a file of 2,304 bytes, basic data for an executable of a
// known build. Anything else raises tool_error.
std::string export_text(const std::string& path);

// The text export writes of a map data file or an executable read by read_data_source.
std::string exported_text(const data_file& file);
