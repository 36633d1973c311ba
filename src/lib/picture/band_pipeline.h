#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

// Rows of a picture made on a second thread while the calling thread uses those made before:
// decoding and writing (or drawing) take the two cores at once instead of turns on one. The
// rows pass in bands through a few buffers used in turn, so the memory held is a few bands
// whatever the picture's size.
struct band_layout {
    int rows = 0;                // rows of the whole picture
    std::size_t row_bytes = 0;   // bytes of one row in a band
    std::size_t band_bytes = 0;  // about how many bytes one band should hold (at least a row)
};

// make(row, into) fills row number `row` (0 first) at into, row_bytes bytes, on the second
// thread, the rows in order; use(first, count, band) takes count rows from row `first` on,
// one after the other in band, on the calling thread, the bands in order. A small picture
// (up to a few mebibytes) is made and used on the calling thread alone: a thread of its own
// would cost more than it saves. An exception of either raises here once the other thread has
// stopped: one of make's after the bands made before it have been used.
void run_in_bands(const band_layout& layout,
                  const std::function<void(int row, std::uint8_t* into)>& make,
                  const std::function<void(int first, int count, const std::uint8_t* band)>& use);
