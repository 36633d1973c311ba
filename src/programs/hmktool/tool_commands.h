#pragma once

#include <memory>
#include <vector>

#include "programs/hmktool/tool_command.h"

// Every command hmktool offers, in the order `--help` lists them. A new command is one file
// pair with a make_*_command() function, named here and in tool_commands.cpp.
std::vector<std::unique_ptr<tool_command>> all_tool_commands();
