/*
 * Keeps a tip's two parts, key and note, as properties on the button and rebuilds the whole tip
 * whenever either is set, so the order of the calls does not matter.
 */
#include "editor/window/button_tips.h"

#include <QKeySequence>
#include <QPushButton>
#include <QString>
#include <QVariant>

namespace {

constexpr const char* key_property = "hmk_key_text";
constexpr const char* note_property = "hmk_tip_note";

void compose_tip(QPushButton* button) {
    // A property not set yet reads as an empty string.
    const QString key = button->property(key_property).toString();
    const QString note = button->property(note_property).toString();
    const QString key_line = key.isEmpty() ? QString() : "Shortcut: " + key;
    // With one part empty the sum is the other part alone, without a stray line break; with both
    // empty the tip is cleared.
    if (note.isEmpty() || key_line.isEmpty()) {
        button->setToolTip(note + key_line);
    } else {
        button->setToolTip(note + "\n" + key_line);
    }
}

}  // namespace

void show_key_on_tip(QPushButton* button, const QKeySequence& key) {
    button->setProperty(key_property, key.toString(QKeySequence::NativeText));
    compose_tip(button);
}

void set_tip_note(QPushButton* button, const QString& note) {
    button->setProperty(note_property, note);
    compose_tip(button);
}
