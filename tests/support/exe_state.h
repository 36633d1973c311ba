#pragma once

#include "support/temp_dir.h"

// A fresh editor state for a program in the folder, with its tables of builds filled and the
// two payloads beside it.
void start_editor_state(const temp_dir& dir);
