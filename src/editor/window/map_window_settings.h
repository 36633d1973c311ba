#pragma once

#include <QString>
#include <optional>

class QWidget;

// The user's own settings of the editor: an INI file in the user's config folder
// ($XDG_CONFIG_HOME/hmktlx/editor.ini, ~/.config/hmktlx/editor.ini where that is not set). The
// session file beside the program keeps its four lines as they always were.
QString user_settings_file();

// Writes the map window's size, place and zoom as the user leaves them. Gives what went wrong
// when the file could not be written, and nothing when it was.
std::optional<QString> remember_map_window(const QWidget& window, double zoom);

// Puts the map window where the user left it and gives the zoom it had. Nothing, and the
// window as it stands, when nothing is remembered or what is cannot be used.
std::optional<double> restore_map_window(QWidget& window);
