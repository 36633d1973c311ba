#pragma once

#include <array>
#include <string>

// The six data files beside the program, in the order of their start-up message codes 1..6.
inline const std::array<std::string, 6> required_files = {
    "tlx_basic.dat", "tlx_add.dat",    "tlx_mine.dat",
    "tlx_patch.dat", "tlx_upatch.dat", "tlx_map.bmp",
};

inline const std::string session_file_name = "hmktlx.ini";

// 0 when all six data files exist beside the program, else the code of the last missing one.
int check_required_files();

// Forget the files in use and refill the table of known builds.
void reset_file_state();
