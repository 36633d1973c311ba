#include "draw/picture_reduction.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace {

// Red, green and blue of a pixel side by side in one word, 21 bits each, so a block's sum is
// one addition a pixel. 255 × 8192 still fits 21 bits: no block holds more pixels.
constexpr int lane_bits = 21;
constexpr int largest_block = 8192;

constexpr std::uint64_t lanes(QRgb colour) {
    return std::uint64_t{static_cast<std::uint32_t>(qRed(colour))} << (2 * lane_bits) |
           std::uint64_t{static_cast<std::uint32_t>(qGreen(colour))} << lane_bits |
           static_cast<std::uint32_t>(qBlue(colour));
}

constexpr std::uint64_t lane_mask = (std::uint64_t{1} << lane_bits) - 1;

// Adds the pixels of one row to the sums of their blocks; pixel gives a pixel's lanes.
template <typename Pixel>
void add_row(std::vector<std::uint64_t>& sums, int width, int block_width, Pixel pixel) {
    int x = 0;
    for (std::uint64_t& sum : sums) {
        const int end = std::min(width, x + block_width);
        std::uint64_t added = 0;
        for (; x < end; ++x) {
            added += pixel(x);
        }
        sum += added;
    }
}

}  // namespace

QSize reduction_factors(QSize picture, QSize size) {
    if (size.isEmpty() || picture.isEmpty()) {
        return {1, 1};
    }
    int across = std::max(1, picture.width() / (2 * size.width()));
    int down = std::max(1, picture.height() / (2 * size.height()));
    across = std::min(across, largest_block);
    down = std::min(down, largest_block / across);
    return {across, down};
}

QImage reduced_by_blocks(const QImage& picture, QSize factors) {
    const int width = picture.width();
    const int height = picture.height();
    const int across = factors.width();
    const int down = factors.height();
    const int reduced_width = (width + across - 1) / across;
    const int reduced_height = (height + down - 1) / down;
    QImage reduced(reduced_width, reduced_height, QImage::Format_RGB32);
    if (reduced.isNull()) {
        return reduced;
    }

    const bool indexed = picture.format() == QImage::Format_Indexed8;
    std::array<std::uint64_t, 256> colour_lanes{};
    if (indexed) {
        const QList<QRgb> table = picture.colorTable();
        for (int i = 0; i < static_cast<int>(table.size()) && i < 256; ++i) {
            colour_lanes[static_cast<std::size_t>(i)] = lanes(table[i]);
        }
    }
    std::vector<std::uint64_t> sums(static_cast<std::size_t>(reduced_width));
    for (int first = 0, out_row = 0; first < height; first += down, ++out_row) {
        const int rows = std::min(down, height - first);
        std::fill(sums.begin(), sums.end(), 0);
        if (indexed) {
            for (int y = first; y < first + rows; ++y) {
                const uchar* row = picture.constScanLine(y);
                add_row(sums, width, across, [&](int x) { return colour_lanes[row[x]]; });
            }
        } else {
            // Any other format, a band of the block's rows at a time.
            const QImage band =
                picture.copy(0, first, width, rows).convertToFormat(QImage::Format_RGB32);
            for (int y = 0; y < rows; ++y) {
                const auto* row = reinterpret_cast<const QRgb*>(band.constScanLine(y));
                add_row(sums, width, across, [&](int x) { return lanes(row[x]); });
            }
        }
        auto* out = reinterpret_cast<QRgb*>(reduced.scanLine(out_row));
        for (int column = 0; column < reduced_width; ++column) {
            const std::uint64_t count =
                static_cast<std::uint64_t>(std::min(across, width - column * across)) *
                static_cast<std::uint64_t>(rows);
            const std::uint64_t sum = sums[static_cast<std::size_t>(column)];
            auto average = [&](int lane) {
                return static_cast<int>((((sum >> (lane * lane_bits)) & lane_mask) + count / 2) /
                                        count);
            };
            out[column] = qRgb(average(2), average(1), average(0));
        }
    }
    return reduced;
}
