#pragma once

#include <memory>

#include "programs/hmktool/tool_command.h"

// `hmktool textconv FILE`: git's textconv driver, which must never fail on a file it is handed.
// Map data and executables give export's text, a text form itself, any other file one line
// saying what it is; exit status 0 for every file that can be read.
std::unique_ptr<tool_command> make_textconv_command();
