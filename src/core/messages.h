#pragma once

#include <string>

class interaction;

// The three numbered message tables. A carriage return (13) breaks a message's lines.
std::string input_message_text(unsigned code);
std::string startup_message_text(unsigned code);
std::string file_message_text(unsigned code);

// Each shows its message in a plain modal box and returns once the user has confirmed it.
void show_input_message(interaction& ui, unsigned code);
void show_startup_message(interaction& ui, unsigned code);
void show_file_message(interaction& ui, unsigned code);
