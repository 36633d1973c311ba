#include "editor/window/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

const QPoint designed_place(111, 43);

}  // namespace

QPoint window_position(const QRect& available, const QSize& window) {
    if (available.contains(QRect(designed_place, window))) {
        return designed_place;
    }
    const int left = available.left() + (available.width() - window.width()) / 2;
    const int top = available.top() + (available.height() - window.height()) / 2;
    return {std::max(left, available.left()), std::max(top, available.top())};
}

void place_on_screen(QWidget& window) {
    QScreen* screen = QGuiApplication::screenAt(designed_place);
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        window.move(designed_place);
        return;
    }
    window.move(window_position(screen->availableGeometry(), window.frameGeometry().size()));
}
