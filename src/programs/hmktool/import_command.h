#pragma once

#include <memory>
#include <string>

#include "programs/hmktool/tool_command.h"

// `hmktool import TEXT -o FILE`: the text that export wrote (or a user edited) back into
// bytes. A map data text makes a new map data file or replaces one; a basic data text goes
// into an existing game executable of a known build. A text with an error is refused with its
// line number, and nothing is written.
class import_command : public tool_command {
  public:
    CLI::App* add_to(CLI::App& program) override;
    int run() override;

  private:
    std::string text_;
    std::string output_;
    bool force_ = false;
};

std::unique_ptr<tool_command> make_import_command();
