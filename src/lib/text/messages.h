#pragma once

#include <string>

// The three numbered message tables. A carriage return (13) breaks a message's lines.
std::string input_message_text(unsigned code);
std::string startup_message_text(unsigned code);
std::string file_message_text(unsigned code);
