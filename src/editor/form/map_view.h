#pragma once

#include <QImage>
#include <QLabel>
#include <QWidget>

struct sector_pixels;

// Image1: the map picture, drawn stretched to the control. It reports the pointer's moves and
// clicks in the designed map's pixels (473 x 405), for which the grid's rules are given: at its
// designed size those are its own client coordinates.
class map_view : public QWidget {
    Q_OBJECT
  public:
    explicit map_view(QWidget* parent);

    void set_picture(const QImage& picture);
    const QImage& picture() const { return picture_; }

    // The map shown `zoom` times its designed size (the map window's map): the view takes that
    // size, and the picture is stretched to it from its own pixels.
    void set_zoom(qreal zoom);
    qreal zoom() const { return zoom_; }
    // A point of the view in the designed map's pixels: the pixel of the map shown there.
    QPoint map_point(QPointF at) const;
    // The other way: the view's pixels that show the designed map's pixels `cell`, the ones
    // map_point takes into them, so that what is drawn there lines up with what a click picks.
    QRect view_pixels(const sector_pixels& cell) const;

  signals:
    // Another picture is shown ("Load Map", "Default Map").
    void picture_changed();
    void pointer_moved(QPoint position);
    void clicked(QPoint position);
    // A click with Shift or Ctrl held, which is not the plain click above.
    void modified_click(QPoint position, Qt::KeyboardModifiers modifiers);
    // The left button, pressed at one point, held and moved to another.
    void dragged(QPoint from, QPoint to);
    // The left button let go off the map: no click, and a drag that ends there chooses nothing.
    void released_off_map();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void scale_picture();

    QImage picture_;
    // The picture stretched to the control once, so a repaint (the hover label moves over the
    // map with every pointer move) copies pixels instead of scaling the whole picture again.
    QImage drawn_;
    QPoint pressed_at_;
    qreal zoom_ = 1;
};

// A strip's label: draws its strip again whenever the screen's pixel ratio differs from the
// one it was drawn for, so the digits and letters stay sharp on any screen.
class strip_label : public QLabel {
  public:
    using drawing = QImage (*)(qreal);
    strip_label(drawing draw, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    drawing draw_;
};
