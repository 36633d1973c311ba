/*
 * Turns message codes into text from fixed tables. Codes count from 1 and the tables from 0, so
 * each function checks the range before it subtracts one, and a code outside it gives the
 * unknown-error text instead. The startup and file messages put a table entry into a sentence,
 * while the input messages are stored whole.
 */
#include "lib/text/messages.h"

#include <array>

#include "lib/io/data_files.h"

namespace {

constexpr char CR = '\r';

// Position is meaning: entry n - 1 is the text of input_message value n, so a message inserted in
// the middle would shift the later codes.
const std::array<std::string, 9> input_messages = {
    std::string("You entered an invalid value.") + CR +
        "Please change your settings before editing another sector!",
    std::string("Cannot save data. You entered an invalid value for the current sector.") + CR +
        "Please change your settings before saving the data!",
    std::string("You entered an invalid value.") + CR +
        "Please change your mine settings before editing anything else!",
    "Cannot find file. You must select an existing file to save basic settings.",
    "Unknown version of hmk.exe. Cannot save data.",
    "Unknown version of hmk.exe. Cannot load data.",
    "Cannot find file. You must select an existing file to load basic settings.",
    std::string("Cannot save basic data. You entered an invalid value for the current sector.") +
        CR + "Please change your settings before saving the data!",
    std::string(
        "Cannot save additional data. You entered an invalid value for the current sector.") +
        CR + "Please change your settings before saving the data!",
};

// Must stay above file_message_parts, which is built from it: objects in one source file are
// initialised in the order they are defined.
const std::array<std::string, 6> data_file_names = {
    required_files[0], required_files[1], required_files[2],
    required_files[3], required_files[4], required_files[5],
};

const std::array<std::string, 10> file_message_parts = {
    "load " + data_file_names[0],
    "load " + data_file_names[1],
    "load " + data_file_names[2],
    "load " + data_file_names[3],
    "load " + data_file_names[4],
    "load " + data_file_names[5],
    "load the file",
    "save the data",
    "load default basic settings",
    "load last session dara",
};

// Has no full stop, as the functions below add their own.
const std::string unknown_error = "An unknown error occured";

}  // namespace

std::string input_message_text(unsigned code) {
    // Code 0 has to be refused first: 0 - 1 on an unsigned wraps to a huge index.
    if (code >= 1 && code <= input_messages.size()) {
        return input_messages[code - 1];
    }
    return unknown_error + ".";
}

std::string startup_message_text(unsigned code) {
    std::string text = "Error: Cannot find ";
    if (code >= 1 && code <= data_file_names.size()) {
        text += data_file_names[code - 1];
    } else {
        // Replaces the opening words rather than adding to them; the "Program will exit!" line
        // still follows.
        text = unknown_error;
    }
    return text + "." + CR + "Program will exit!";
}

std::string file_message_text(unsigned code) {
    std::string text = "An error occured while trying to ";
    if (code >= 1 && code <= file_message_parts.size()) {
        text += file_message_parts[code - 1];
    } else {
        text = unknown_error;
    }
    return text + ".";
}
