#pragma once

#include "editor/state/started_by.h"

struct editor_parts;

// "Last Session": after an OK in the confirmation box, opens the files of the session file
// again, each through the command the user would have used, in the order of the file.
void load_last_session(const editor_parts& parts, started_by by = started_by::hand_over);

// The last step of start-up when the program was given arguments: opens the files named by
// "-exe", "-bin" and "-pcx", left to right, through the same commands as the buttons.
void apply_command_line(const editor_parts& parts);
