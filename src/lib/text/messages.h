#pragma once

#include <string>

// The three numbered message tables. A carriage return (13) breaks a message's lines.
std::string input_message_text(unsigned code);
std::string startup_message_text(unsigned code);
std::string file_message_text(unsigned code);

// The input messages by what they refuse.
enum class input_message : unsigned {
    invalid_sector = 1,          // a value of the shown record, before another is edited
    invalid_sector_to_save = 2,  // raised by nothing
    invalid_mine = 3,            // a mine's value, before another mine is shown
    missing_basic_target = 4,    // the executable to save into does not exist
    unknown_build_to_save = 5,
    unknown_build_to_load = 6,
    missing_basic_file = 7,  // the executable to open does not exist
    invalid_basic_to_save = 8,
    invalid_additional_to_save = 9,
};

// The file messages by what could not be done: codes 1..6 name the data files in their order
// (data_files.h), the others a file the user named.
enum class file_message : unsigned {
    basic_defaults = 1,
    map_defaults = 2,
    mine_defaults = 3,
    cannot_load_file = 7,
    cannot_save_file = 8,
    cannot_load_basic_defaults = 9,
    cannot_load_session = 10,
};
