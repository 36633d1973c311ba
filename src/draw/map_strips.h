#pragma once

// The map area's pieces that the editor's window and hmktool's render command both show: the
// picture stretched to the map image's size, and the fixed black strips with the column
// numbers (Image2, over the top edge) and the row letters (Image3, over the left edge).

#include <QFont>
#include <QImage>
#include <QSize>

// The row letters and column numbers in white bold, of a face that fonts-liberation installs
// so that they look the same on every host.
inline constexpr const char* strip_font_family = "Liberation Sans";
QFont strip_font();

// The picture as the map area shows it: stretched to `size`, ignoring its proportions.
QImage stretched_map_picture(const QImage& picture, QSize size);

// The strips drawn at a screen's pixel ratio: 1 gives them as designed, pixel for pixel.
QImage column_number_strip(qreal pixel_ratio = 1);
QImage row_letter_strip(qreal pixel_ratio = 1);
