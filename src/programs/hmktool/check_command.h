#pragma once

#include <memory>
#include <string>
#include <vector>

#include "programs/hmktool/tool_command.h"

// `hmktool check FILE...`: the problems of map data files or their texts, one per line as a
// compiler writes them, "FILE:LINE: kind: message" (LINE the sector's line in a text, the
// sector's number 1..256 in a binary file), type names in quotes as the text writes them
// ("map.txt:39: way-disagrees: C3 east \"Road\" but C4 west \"Plains\""). Ways off the map's
// edge are compared with the default map beside the program unless --reference names another
// (read only when edge-way findings are wanted); --ignore leaves a kind out; -q prints nothing.
// Exit status 1 when anything is found, 0 when every file is clean, 2 when a file cannot be
// read (the others are still checked).
class check_command : public tool_command {
  public:
    CLI::App* add_to(CLI::App& program) override;
    int run() override;

  private:
    std::vector<std::string> files_;
    std::string reference_;
    std::vector<std::string> ignored_;
    bool quiet_ = false;
};

std::unique_ptr<tool_command> make_check_command();
