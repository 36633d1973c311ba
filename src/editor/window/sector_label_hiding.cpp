#include "editor/window/sector_label_hiding.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace {

// The window's controls carry their design names; the parts Qt builds them from (a tab bar, a
// list's viewport and scroll bars, a combo box's edit) carry no name or one beginning "qt_".
bool is_design_control(const QWidget* widget) {
    const QString name = widget->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

}  // namespace

sector_label_hiding::sector_label_hiding(QWidget* window, QSet<const QWidget*> hiding,
                                         std::function<void()> hide)
    : QObject(window), window_(window), hiding_(std::move(hiding)), hide_(std::move(hide)) {
    // Qt hands a move only to widgets that track the pointer, and on to their parents: watching
    // the whole application sees every move over the window, whichever widget gets it.
    window_->setMouseTracking(true);
    qApp->installEventFilter(this);
}

bool sector_label_hiding::eventFilter(QObject* watched, QEvent* event) {
    // The pointer has gone from the window, or a box or dialog has taken it: no later move over
    // the map comes to take the label off a sector the pointer is no longer on.
    if (watched == window_ &&
        (event->type() == QEvent::Leave || event->type() == QEvent::WindowBlocked)) {
        hide_();
        return false;
    }
    if (event->type() != QEvent::MouseMove || !watched->isWidgetType()) {
        return false;
    }
    const auto* receiver = static_cast<QWidget*>(watched);
    if (receiver->window() != window_) {
        return false;
    }
    const QPoint at =
        receiver->mapTo(window_, static_cast<QMouseEvent*>(event)->position().toPoint());
    if (hiding_.contains(control_at(at))) {
        hide_();
    }
    return false;
}

const QWidget* sector_label_hiding::control_at(QPoint position_in_window) const {
    const QWidget* widget = window_->childAt(position_in_window);
    while (widget != nullptr && widget != window_ && !is_design_control(widget)) {
        widget = widget->parentWidget();
    }
    return widget != nullptr ? widget : window_;
}
