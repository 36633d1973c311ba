#include "editor/window/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

namespace {

const QPoint designed_place(111, 43);

// The smallest the scrolling window may be made by hand: a corner of the map and a scroll bar.
const QSize smallest_scrolling_size(160, 120);

QScreen* screen_of_designed_place() {
    QScreen* screen = QGuiApplication::screenAt(designed_place);
    return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

// Moves the window's controls onto `canvas`, keeping their places, their order one above the
// other and the focus chain (the window stays theirs throughout).
void move_controls_onto(QWidget& window, QWidget& canvas) {
    const auto children = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* control : children) {
        if (control == &canvas || control->isWindow()) {
            continue;
        }
        const bool hidden = control->isHidden();
        const QRect place = control->geometry();
        control->setParent(&canvas);
        control->setGeometry(place);
        // A shown control is hidden by the move; one not shown yet comes up with the window.
        if (window.isVisible() && !hidden) {
            control->show();
        }
    }
}

}  // namespace

QPoint window_position(const QRect& available, const QSize& window) {
    if (available.contains(QRect(designed_place, window))) {
        return designed_place;
    }
    const int left = available.left() + (available.width() - window.width()) / 2;
    const int top = available.top() + (available.height() - window.height()) / 2;
    return {std::max(left, available.left()), std::max(top, available.top())};
}

QSize scrolling_size(const QSize& designed, const QSize& room, int scroll_bar_extent) {
    bool across = designed.width() > room.width();
    bool down = designed.height() > room.height();
    // One bar takes room from the other direction, which may then need its bar too.
    for (int pass = 0; pass < 2; ++pass) {
        across = across || designed.width() + (down ? scroll_bar_extent : 0) > room.width();
        down = down || designed.height() + (across ? scroll_bar_extent : 0) > room.height();
    }
    return {std::min(room.width(), designed.width() + (down ? scroll_bar_extent : 0)),
            std::min(room.height(), designed.height() + (across ? scroll_bar_extent : 0))};
}

void fit_into(QWidget& window, const QRect& available) {
    const QSize designed = window.size();
    const QSize frame = window.frameGeometry().size() - designed;
    const QSize room = available.size() - frame;
    if (designed.width() <= room.width() && designed.height() <= room.height()) {
        return;
    }
    auto* canvas = new QWidget(&window);
    canvas->setFixedSize(designed);
    canvas->setMouseTracking(window.hasMouseTracking());
    move_controls_onto(window, *canvas);

    auto* scroller = new QScrollArea(&window);
    scroller->setFrameShape(QFrame::NoFrame);
    // The controls keep the Tab key to themselves; the area scrolls to the one that has it.
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setWidget(canvas);
    scroller->viewport()->setMouseTracking(window.hasMouseTracking());
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroller);

    const QSize size =
        scrolling_size(designed, room, scroller->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    window.setMinimumSize(smallest_scrolling_size.boundedTo(size));
    window.setMaximumSize(size);
    window.resize(size);
    if (window.isVisible()) {
        scroller->show();
    }
}

void fit_to_screen(QWidget& window) {
    QScreen* screen = screen_of_designed_place();
    if (screen == nullptr) {
        window.move(designed_place);
        return;
    }
    // The platform's window gives the frame's size, where the system knows it before showing.
    static_cast<void>(window.winId());
    fit_into(window, screen->availableGeometry());
    window.move(window_position(screen->availableGeometry(), window.frameGeometry().size()));
}
