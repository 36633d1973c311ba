#pragma once

#include "lib/text/messages.h"

class interaction;

// Each shows its message in a plain modal box and returns once the user has confirmed it.
void show_input_message(interaction& ui, unsigned code);
void show_startup_message(interaction& ui, unsigned code);
void show_file_message(interaction& ui, unsigned code);

inline void show_input_message(interaction& ui, input_message message) {
    show_input_message(ui, static_cast<unsigned>(message));
}
inline void show_file_message(interaction& ui, file_message message) {
    show_file_message(ui, static_cast<unsigned>(message));
}
