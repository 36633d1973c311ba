#pragma once

class QKeySequence;
class QPushButton;
class QString;

// A button of the "Files" box names the key of its command on its tip, under whatever else the
// tip has to say: the key stays when the note changes, and a button without a note shows the
// key alone.
void show_key_on_tip(QPushButton* button, const QKeySequence& key);
void set_tip_note(QPushButton* button, const QString& note);
