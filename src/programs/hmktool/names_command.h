#pragma once

#include <memory>

#include "programs/hmktool/tool_command.h"

// `hmktool names [types|towns]`: the names the texts take, with their numbers: the sector
// types, which the four ways take too, and the towns of the mines.
std::unique_ptr<tool_command> make_names_command();
