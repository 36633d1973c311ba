#pragma once

#include <memory>
#include <string>
#include <vector>

#include "programs/hmktool/tool_command.h"

// `hmktool check FILE`: the problems of a map data file or its text, one per line with sector names
// and the kind of each finding ("way-disagrees: C3 east Road but C4 west Plains"). Ways off the
// map's edge are compared with the default map beside the program unless --reference names
// another (read only when edge-way findings are wanted); --ignore leaves a kind out. Exit status 1
// when anything is found, 0 when clean.
class check_command : public tool_command {
  public:
    CLI::App* add_to(CLI::App& program) override;
    int run() override;

  private:
    std::string file_;
    std::string reference_;
    std::vector<std::string> ignored_;
};

std::unique_ptr<tool_command> make_check_command();
