#include "editor/window/outside_change_watch.h"

#include <QApplication>
#include <QFileInfo>
#include <QSet>

#include "editor/document/editor_document.h"
#include "editor/document/outside_change.h"
#include "editor/exe/basic_commands.h"
#include "editor/form/qt_text.h"
#include "editor/map/map_commands.h"
#include "editor/window/main_window.h"
#include "editor/window/unsaved_marker.h"

outside_change_watch::outside_change_watch(TForm1& form) : QObject(&form), form_(form) {
    settle_.setSingleShot(true);
    settle_.setInterval(settle_ms);
    connect(&settle_, &QTimer::timeout, this, [this] { look(); });
    // Every write to a file in use starts the wait again: the look comes once the writer is
    // done. The folder's events (a file renamed into place, or any other file of the game's
    // folder coming and going) bring a look without putting it off, so a busy folder cannot.
    const auto wait = [this] { settle_.start(); };
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, wait);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] {
        if (!settle_.isActive()) {
            settle_.start();
        }
    });
    // Another file in use: watched from now, and looked at, since it may have changed while
    // the side used another (an undo goes back to it).
    connect(&form.document(), &editor_document::file_changed, this, [this, wait] {
        arm();
        wait();
    });
}

void outside_change_watch::arm() {
    QStringList files;
    QSet<QString> folders;
    for (const data_side side : {data_side::basic, data_side::additional}) {
        const std::string& file = form_.document().file(side);
        if (!file.empty()) {
            const QString path = path_to_qt(file);
            files << path;
            folders.insert(QFileInfo(path).absolutePath());
        }
    }
    if (!watcher_.files().isEmpty()) {
        watcher_.removePaths(watcher_.files());
    }
    for (const QString& folder : watcher_.directories()) {
        if (!folders.contains(folder)) {
            watcher_.removePath(folder);
        }
    }
    for (const QString& folder : folders) {
        if (!watcher_.directories().contains(folder)) {
            watcher_.addPath(folder);
        }
    }
    if (!files.isEmpty()) {
        // A file not there now (between a writer's delete and its new file) is watched again
        // once the folder's event brings the next look.
        watcher_.addPaths(files);
    }
}

void outside_change_watch::look() {
    arm();
    if (!form_.started() || !form_.document().history_started()) {
        return;
    }
    // Nothing is asked over a box, a dialog or a menu; the look comes again once it is gone.
    if (asking_ || QApplication::activeModalWidget() != nullptr ||
        QApplication::activePopupWidget() != nullptr) {
        settle_.start();
        return;
    }
    asking_ = true;
    look_at(data_side::basic);
    look_at(data_side::additional);
    asking_ = false;
}

void outside_change_watch::look_at(data_side side) {
    editor_document& document = form_.document();
    const auto changed = outside_change(document, side);
    if (!changed) {
        return;
    }
    const auto& asked = document.asked_about(side);
    if (asked && !holds_other_bytes(*asked, *changed)) {
        return;
    }
    const unsaved_changes unsaved = unsaved_state(form_);
    if (side == data_side::basic ? unsaved.basic : unsaved.additional) {
        return;  // the save asks
    }
    document.set_asked_about(side, *changed);
    const std::string path = document.file(side);
    if (!offer_reload(form_.ui(), side, path)) {
        return;
    }
    form_.run([this, side] {
        editor_document& now = form_.document();
        side == data_side::basic ? reload_basic_file(now, form_.ui())
                                 : reload_map_data_file(now, form_.ui());
    });
}
