#pragma once

#include <QImage>
#include <QSize>

// Whole factors by which a picture many times larger than `size` may first be reduced: the
// picture then stays at least twice `size` each way, so the smooth stretch after it still has
// every detail it would keep. (1, 1) where the picture is not that large.
QSize reduction_factors(QSize picture, QSize size);

// The picture with each block of factors.width() × factors.height() pixels averaged into one
// (the blocks at the right and bottom edges may be smaller), as RGB32. It is read a few rows at
// a time: an 8-bit picture through its colour table, a 32-bit one where its rows lie, another
// one converted a band at a time, so no 32-bit copy of the whole picture is made; a large
// picture's halves on two threads. Not for a picture with an alpha channel.
QImage reduced_by_blocks(const QImage& picture, QSize factors);
