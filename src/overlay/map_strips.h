#pragma once

// The map area's pieces that the editor's window and hmktool's render command both show: the
// picture stretched to the map image's size, and the fixed black strips with the column
// numbers (Image2, over the top edge) and the row letters (Image3, over the left edge).

#include <QImage>
#include <QSize>

// The picture as the map area shows it: stretched to `size`, ignoring its proportions.
QImage stretched_map_picture(const QImage& picture, QSize size);

QImage column_number_strip();
QImage row_letter_strip();
