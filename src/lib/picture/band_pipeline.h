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

// make(first, count, band, user_is_behind) fills count rows from row `first` on, one after the
// other in band, row_bytes bytes apart, on the second thread, the bands in order;
// user_is_behind tells it that the calling thread has at least a quarter of the bands in
// flight still to use, so that work that could be done on either side is best done there.
// use(first, count, band) takes those rows on the calling thread, the bands in order. A small
// picture (up to a few mebibytes) is made and used on the calling thread alone, never behind:
// a thread of its own would cost more than it saves. An exception of either raises here once
// the other thread has stopped: one of make's after the bands made before it have been used.
using band_maker =
    std::function<void(int first, int count, std::uint8_t* band, bool user_is_behind)>;
using band_user = std::function<void(int first, int count, const std::uint8_t* band)>;

void run_in_bands(const band_layout& layout, const band_maker& make, const band_user& use);
