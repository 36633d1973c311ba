/*
 * Each function turns a numeric code into its text and hands that to show_message, whichever
 * interaction is behind it.
 */
#include "editor/state/message_boxes.h"

#include "editor/state/interaction.h"

void show_input_message(interaction& ui, unsigned code) {
    ui.show_message(input_message_text(code));
}

void show_startup_message(interaction& ui, unsigned code) {
    ui.show_message(startup_message_text(code));
}

void show_file_message(interaction& ui, unsigned code) {
    ui.show_message(file_message_text(code));
}
