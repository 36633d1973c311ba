#include "draw/picture_reduction.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <thread>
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

// From this many pixels on, the two halves of the picture are reduced on two threads.
constexpr std::int64_t parallel_from_pixels = std::int64_t{1} << 22;

// A lane's sum divided by the block's pixel count, rounded, by a multiplication: a division
// for each colour of each pixel of the reduced picture would cost more than all the sums.
// Exact for sums below 2^21 and counts up to 8192: the product's error stays below 2^-19,
// less than the distance of any sum / count that is no whole number from the next one.
class block_average {
  public:
    explicit block_average(std::uint64_t count)
        : half_(count / 2), reciprocal_((std::uint64_t{1} << 40) / count + 1) {}
    int of(std::uint64_t sum) const {
        return static_cast<int>(((sum + half_) * reciprocal_) >> 40);
    }

  private:
    std::uint64_t half_;
    std::uint64_t reciprocal_;
};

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
    const bool rgb32 = picture.format() == QImage::Format_RGB32;
    std::array<std::uint64_t, 256> colour_lanes{};
    if (indexed) {
        const QList<QRgb> table = picture.colorTable();
        for (int i = 0; i < static_cast<int>(table.size()) && i < 256; ++i) {
            colour_lanes[static_cast<std::size_t>(i)] = lanes(table[i]);
        }
    }
    uchar* const reduced_bits = reduced.bits();
    const qsizetype reduced_line = reduced.bytesPerLine();
    // The reduced rows from first_out up to end_out.
    auto reduce_rows = [&](int first_out, int end_out) {
        std::vector<std::uint64_t> sums(static_cast<std::size_t>(reduced_width));
        for (int out_row = first_out; out_row < end_out; ++out_row) {
            const int first = out_row * down;
            const int rows = std::min(down, height - first);
            std::fill(sums.begin(), sums.end(), 0);
            if (indexed) {
                for (int y = first; y < first + rows; ++y) {
                    const uchar* row = picture.constScanLine(y);
                    add_row(sums, width, across, [&](int x) { return colour_lanes[row[x]]; });
                }
            } else if (rgb32) {
                // Read where they lie: no copy of the rows is needed.
                for (int y = first; y < first + rows; ++y) {
                    const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
                    add_row(sums, width, across, [&](int x) { return lanes(row[x]); });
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
            auto* out = reinterpret_cast<QRgb*>(reduced_bits + out_row * reduced_line);
            // Only the last column's blocks may be narrower: one divisor for all the others.
            const block_average full(std::uint64_t(across) * std::uint64_t(rows));
            const block_average last(std::uint64_t(width - (reduced_width - 1) * across) *
                                     std::uint64_t(rows));
            for (int column = 0; column < reduced_width; ++column) {
                const block_average& average = column + 1 < reduced_width ? full : last;
                const std::uint64_t sum = sums[static_cast<std::size_t>(column)];
                out[column] =
                    qRgb(average.of(sum >> (2 * lane_bits)),
                         average.of(sum >> lane_bits & lane_mask), average.of(sum & lane_mask));
            }
        }
    };
    // A large picture's two halves on two cores: the sums take most of a large load's time.
    if (std::int64_t{width} * height < parallel_from_pixels) {
        reduce_rows(0, reduced_height);
    } else {
        const int half = reduced_height / 2;
        std::thread lower([&] { reduce_rows(half, reduced_height); });
        reduce_rows(0, half);
        lower.join();
    }
    return reduced;
}
