#pragma once

#include <string>
#include <vector>

#include "lib/map/sector_record.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

// hmktool with the given arguments, without a display or a chosen Qt platform, as a script in
// CI runs it.
process_result run_hmktool(const std::vector<std::string>& arguments);

// The default map data file beside the program, and a table written as a map data file.
std::string default_map_path();
// A whole file as text.
std::string read_text(const std::string& path);

std::string write_map(const temp_dir& dir, const std::string& name, const sector_table& sectors);

// git run in the repository as a modder with a name and an address runs it.
process_result git(const temp_dir& repository, std::vector<std::string> arguments);
