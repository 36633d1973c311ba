#pragma once

class TForm1;

// Marks a side as changed whenever the user edits one of its page's controls: text typed into
// an edit or a combo box, an item picked, the patch box clicked. Only the user's own signals
// count; what the program shows in the controls changes nothing.
void watch_page_edits(TForm1& form);

// "Save all" over both sides, as the closing question's Save All runs it: true only when every
// save succeeded; a side whose save failed keeps the state it had before.
bool save_all_succeeded(TForm1& form);

// Asked before the running editor closes. Without unsaved changes it is true at once, with no
// question. Otherwise one box offers Save All, Discard and Cancel: Discard is true, Cancel
// false, and Save All runs "Save all" and is true only when every save of it succeeded.
bool may_close(TForm1& form);
