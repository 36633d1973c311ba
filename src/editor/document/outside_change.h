#pragma once

#include <functional>
#include <optional>
#include <string>

#include "editor/document/side_data.h"
#include "lib/io/file_stamp.h"

class editor_document;
class interaction;

// Another program (hmktool, a second editor, a copy) may write a side's file while the editor
// has it open. The editor remembers what the file held when the side last loaded or saved it
// (editor_document::stamp) and writes over nothing another program wrote since without the
// user's word.

// What the side's file in use holds now, when that differs from what the side last loaded or
// saved; nothing when it holds the same bytes, when it is gone (a save loses nothing there) or
// when the side knows no stamp of it.
std::optional<file_stamp> outside_change(const editor_document& document, data_side side);

// Asked by a save of the side before it writes to `path`, under the file's lock. When `path`
// is the side's file in use (by its name or another way to it) and another program changed it,
// the user chooses: reload it (runs `reload`, the save writes nothing), overwrite it, or cancel
// the save. When the file stands there but cannot be read to compare, or the side knows no
// stamp of it (restored from a recovery file that kept none), a change cannot be ruled out:
// the user chooses to overwrite it or to cancel. A file that is gone is written as a new one,
// without a question. True when the save may write.
bool may_write_over_outside_change(editor_document& document, interaction& ui, data_side side,
                                   const std::string& path, const std::function<void()>& reload);

// Offered when the side's file changed on disk and the side holds no unsaved edits: true when
// the user wants it reloaded.
bool offer_reload(interaction& ui, data_side side, const std::string& path);
