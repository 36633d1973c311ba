#pragma once

#include <array>
#include <string>

// 0 when all six data files exist beside the program, else the code of the last missing one.
int check_required_files();

// Forget the files in use and refill the table of known builds.
void reset_file_state();
#include "lib/io/data_files.h"
