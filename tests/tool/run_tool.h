#pragma once

#include <string>
#include <vector>

#include "support/temp_dir.h"

// What hmktool did when run as a user runs it: its exit status and what it wrote.
struct tool_run {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the built hmktool with the arguments, with no display of any kind in its environment.
// Its output goes through files in `dir`.
tool_run run_hmktool(const temp_dir& dir, const std::vector<std::string>& arguments);

// The default map data file built beside the program.
std::string default_map_path();

std::string read_text(const std::string& path);
