#pragma once

#include <QLabel>
#include <QWidget>

// Controls stand at fixed pixels, as the window was designed.
template <typename Control, typename... Args>
Control* place(QWidget* parent, int left, int top, int width, int height, Args&&... args) {
    auto* control = new Control(std::forward<Args>(args)..., parent);
    control->setGeometry(left, top, width, height);
    return control;
}

// A label sized to its caption, 13 pixels high unless its text needs more, with its name from
// the design.
inline QLabel* place_label(QWidget* parent, int left, int top, const QString& caption,
                           const char* name) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->adjustSize();
    label->move(left, top);
    return label;
}
