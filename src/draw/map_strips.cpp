#include "draw/map_strips.h"

#include <QFont>
#include <QPainter>

#include "draw/picture_reduction.h"

namespace {

// A black strip of the given size in the window's pixels, drawn at the pixel ratio.
QImage black_strip(int width, int height, qreal pixel_ratio) {
    QImage strip(QSize(width, height) * pixel_ratio, QImage::Format_RGB32);
    strip.setDevicePixelRatio(pixel_ratio);
    strip.fill(Qt::black);
    return strip;
}

}  // namespace

QFont strip_font() {
    QFont font(QString::fromLatin1(strip_font_family));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(12);
    font.setBold(true);
    return font;
}

QImage stretched_map_picture(const QImage& picture, QSize size) {
    if (picture.isNull() || size.isEmpty()) {
        return QImage();
    }
    // Qt's smooth stretch works on a 32-bit copy of the whole picture: 1 GiB for the largest.
    // A picture many times the size is first reduced by blocks, a few rows at a time, to one
    // at least twice the size, which the smooth stretch then takes.
    const QSize factors = reduction_factors(picture.size(), size);
    const QImage source = factors == QSize(1, 1) || picture.hasAlphaChannel()
                              ? picture
                              : reduced_by_blocks(picture, factors);
    return source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

QImage column_number_strip(qreal pixel_ratio) {
    QImage strip = black_strip(471, 21, pixel_ratio);
    QPainter painter(&strip);
    painter.setFont(strip_font());
    painter.setPen(Qt::white);
    for (int column = 1; column <= 16; ++column) {
        const int centre = static_cast<int>(27.8 * column + 10);
        painter.drawText(QRect(centre - 14, 0, 28, 21), Qt::AlignCenter, QString::number(column));
    }
    return strip;
}

QImage row_letter_strip(qreal pixel_ratio) {
    QImage strip = black_strip(24, 404, pixel_ratio);
    QPainter painter(&strip);
    painter.setFont(strip_font());
    painter.setPen(Qt::white);
    for (int row = 1; row <= 16; ++row) {
        const int centre = 24 * row + 8;
        painter.drawText(QRect(0, centre - 10, 24, 20), Qt::AlignCenter,
                         QString(QChar(u'A' + row - 1)));
    }
    return strip;
}
