#include "editor/window/screen_fit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

const QPoint designed_place(111, 43);

// The smallest the scrolling window may be made by hand: a corner of the map and a scroll bar.
const QSize smallest_scrolling_size(160, 120);

QScreen* screen_of_designed_place() {
    QScreen* screen = QGuiApplication::screenAt(designed_place);
    return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

// The fonts of the controls and of all they hold. Under a style sheet, a shown control moved
// to a new parent takes the desktop's font, not the window's.
std::vector<std::pair<QWidget*, QFont>> fonts_of(const QList<QWidget*>& controls) {
    std::vector<std::pair<QWidget*, QFont>> fonts;
    for (QWidget* control : controls) {
        fonts.emplace_back(control, control->font());
        for (QWidget* widget : control->findChildren<QWidget*>()) {
            fonts.emplace_back(widget, widget->font());
        }
    }
    return fonts;
}

// Moves the controls onto `canvas`, keeping their places, their order one above the other,
// their fonts and the focus chain (the window stays theirs throughout).
void move_controls_onto(const QList<QWidget*>& controls, bool shown, QWidget& canvas) {
    const auto fonts = shown ? fonts_of(controls) : std::vector<std::pair<QWidget*, QFont>>{};
    for (QWidget* control : controls) {
        if (control->isWindow()) {
            continue;
        }
        const bool hidden = control->isHidden();
        const QRect place = control->geometry();
        control->setParent(&canvas);
        control->setGeometry(place);
        // A shown control is hidden by the move; one not shown yet comes up with the window.
        if (shown && !hidden) {
            control->show();
        }
    }
    for (const auto& [widget, font] : fonts) {
        widget->setFont(font);
    }
}

bool fits(const QWidget& window, const QRect& available) {
    const QSize frame = window.frameGeometry().size() - window.size();
    return window.width() + frame.width() <= available.width() &&
           window.height() + frame.height() <= available.height();
}

// A window manager frames the window only once it is shown, and the frame may leave the window
// too tall for the area after all: it is fitted again once, when its frame is first known.
class fit_when_framed : public QObject {
  public:
    explicit fit_when_framed(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The frame comes with no event of its own; the next event of the shown window sees it.
        if (watched == &window_ && event->type() != QEvent::Destroy && window_.isVisible() &&
            window_.frameGeometry().size() != window_.size()) {
            window_.removeEventFilter(this);
            // Not while the window handles the event: the controls may move onto a canvas.
            QTimer::singleShot(0, this, [this] {
                const QRect available = window_.screen()->availableGeometry();
                if (!fits(window_, available)) {
                    fit_into(window_, available);
                    window_.move(window_position(available, window_.frameGeometry().size()));
                }
                deleteLater();
            });
        }
        return false;
    }

  private:
    QWidget& window_;
};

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
    if (fits(window, available)) {
        return;
    }
    const QSize designed = window.size();
    const QSize room = available.size() - (window.frameGeometry().size() - designed);
    const auto controls = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    auto* scroller = new QScrollArea(&window);
    scroller->setFrameShape(QFrame::NoFrame);
    // The controls keep the Tab key to themselves; the area scrolls to the one that has it.
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->viewport()->setMouseTracking(window.hasMouseTracking());
    auto* canvas = new QWidget;
    canvas->setFixedSize(designed);
    canvas->setMouseTracking(window.hasMouseTracking());
    scroller->setWidget(canvas);
    move_controls_onto(controls, window.isVisible(), *canvas);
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
    if (window.frameGeometry().size() == window.size()) {
        new fit_when_framed(window);
    }
}
