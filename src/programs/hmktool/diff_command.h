#pragma once

#include <memory>

#include "programs/hmktool/tool_command.h"

// `hmktool diff A B`: what differs between two maps (sector by sector, field by field) or
// between the basic data of two executables (mine by mine, group by group), each given as
// the binary file or the text export wrote, one difference a line ("C3 east: \"Plains\" ->
// \"Road\""). Exit status 1 when anything differs, 0 when nothing does, as diff answers.
std::unique_ptr<tool_command> make_diff_command();
