#pragma once

#include <string>

#include "editor/document/run_context.h"
#include "editor/state/interaction.h"

class editor_document;

enum class dialog_use { open, save };

// Runs the open or save dialog for a file of the kind, with its filter already set: gives it
// a title saying what it opens or saves and the folder to start in, and remembers the folder of
// the file the user chose.
void run_file_dialog(interaction& ui, editor_document& document, file_dialog& dialog,
                     dialog_kind kind, dialog_use use);

// The step that chooses a path: empties the dialog's file name, gives it the filter and runs
// it. The path chosen stays in the dialog's file name, empty when the user cancelled.
void choose_file(interaction& ui, editor_document& document, file_dialog& dialog,
                 const char* filter, dialog_kind kind, dialog_use use);
