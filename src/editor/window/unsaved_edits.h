#pragma once

class TForm1;

// The closing question's Save All: saves the sides that hold changes, and only those; true
// only when each of them was saved.
bool save_all_succeeded(TForm1& form);

// Asked before the running editor closes. Without unsaved changes it is true at once, with no
// question. Otherwise one box offers Save All, Discard and Cancel: Discard is true, Cancel
// false, and Save All runs "Save all" and is true only when every save of it succeeded.
bool may_close(TForm1& form);

// Ctrl+S saves as the closing question's "Save All" does, and only when there is something
// unsaved.
void bind_save_shortcut(TForm1& form);
