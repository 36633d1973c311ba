#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include "editor/document/side_data.h"

class TForm1;

// Watches the file in use of each side, and the folder it lies in (a writer that replaces the
// file by a rename takes the file's watch with the old file), and once another program has
// written one, offers to reload it into its side. Only a side without unsaved edits is offered
// a reload; over edits the save asks. One question per change: the watch waits until the
// files have been quiet for a moment, so a writer still at work brings no storm of them, and
// it waits while a modal box or dialog is up. The editor's own saves leave the file as the
// document remembers it, and ask nothing.
class outside_change_watch : public QObject {
  public:
    explicit outside_change_watch(TForm1& form);

    // How long the files must be quiet before the watch looks at them.
    static constexpr int settle_ms = 300;

  private:
    // Puts the watch on each side's file in use (anew: a rename put another file there) and
    // on its folder, and on nothing else.
    void arm();
    void look();
    void look_at(data_side side);

    TForm1& form_;
    QFileSystemWatcher watcher_;
    QTimer settle_;
    bool asking_ = false;
};
