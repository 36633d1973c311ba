#pragma once

#include <QObject>
#include <QSet>
#include <functional>

class QWidget;

// The hover label's hiding: a pointer move over the window itself or over one of the controls
// whose mouse move is bound to hide_sector_label hides the label; over any other control (a
// button, an edit, a label, a check box, ...) it stays as it is, even where that control lies
// on a listed one. A move belongs to the control under the pointer, as the window system of the
// original design delivered it, not to the parents that Qt passes it on to. The pointer leaving
// the window, or a modal box or dialog opening over it, hides the label too.
class sector_label_hiding : public QObject {
  public:
    sector_label_hiding(QWidget* window, QSet<const QWidget*> hiding, std::function<void()> hide);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    const QWidget* control_at(QPoint position_in_window) const;

    QWidget* window_;
    QSet<const QWidget*> hiding_;
    std::function<void()> hide_;
};
