#pragma once

#include <QObject>

#include "editor/state/started_by.h"

class QAction;
class QKeySequence;
class QPushButton;
class TForm1;
struct editor_parts;

// One group of the window's file commands (the map data file's, the executable's, the map
// picture's, the session's): each command is a named action, run through the window's handler
// wrapper, and its button of the "Files" box triggers it. The actions keep the commands apart
// from the controls that start them: a menu entry or a key may trigger them alike.
class command_group : public QObject {
  public:
    command_group(TForm1& form, const char* name);

    // The action `id` running `command` as the user's own, triggered by the button and, from
    // anywhere in the window, by `key`, which the button's tip names. The key runs the command
    // only while its button may be clicked.
    QAction* add(const char* id, QPushButton* button,
                 void (*command)(const editor_parts&, started_by), const QKeySequence& key);

  private:
    TForm1& form_;
};
