/*
 * Keeps a window's geometry and zoom between runs. Saving and restoring open the same file and
 * group and use the same two keys, so a key changed for one must change for the other.
 */
#include "editor/window/map_window_settings.h"

#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

#include "editor/window/map_zoom.h"

namespace {

constexpr const char* map_window_group = "MapWindow";
constexpr const char* geometry_key = "geometry";
constexpr const char* zoom_key = "zoom";

}  // namespace

QString user_settings_file() {
    // Asked anew each time: QSettings' own user folder is fixed the first time it is used.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/hmktlx/editor.ini";
}

std::optional<QString> remember_map_window(const QWidget& window, double zoom) {
    const QString file = user_settings_file();
    QSettings settings(file, QSettings::IniFormat);
    settings.beginGroup(map_window_group);
    settings.setValue(geometry_key, window.saveGeometry());
    settings.setValue(zoom_key, zoom);
    settings.endGroup();
    // Writes the file now, so that status() below can tell of a failed write; setValue alone
    // reports none.
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        return file +
               ": cannot be written, so the map window's size and place are not kept "
               "for the next start";
    }
    return std::nullopt;
}

std::optional<double> restore_map_window(QWidget& window) {
    QSettings settings(user_settings_file(), QSettings::IniFormat);
    settings.beginGroup(map_window_group);
    const QByteArray geometry = settings.value(geometry_key).toByteArray();
    // Without usable geometry the stored zoom is not read either, and the caller gets nothing.
    if (geometry.isEmpty() || !window.restoreGeometry(geometry)) {
        return std::nullopt;
    }
    bool number = false;
    const double zoom = settings.value(zoom_key).toDouble(&number);
    // A zoom that is missing or no number becomes 2, while the restored geometry stays.
    return number ? zoom : first_map_zoom;
}
