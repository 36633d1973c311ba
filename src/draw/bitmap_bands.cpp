#include "draw/bitmap_bands.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <algorithm>
#include <cstring>

#include "draw/picture_reduction.h"
#include "lib/picture/image_error.h"

namespace {

// A real bitmap's headers, masks and palette take a few hundred bytes before its rows.
constexpr std::int64_t largest_head = std::int64_t{64} << 10;

// A band holds about this many pixels: 16 MiB at 32 bits, and enough for the reduction to
// share its work between two threads.
constexpr std::int64_t band_pixels = std::int64_t{1} << 22;

void put32(QByteArray& bytes, int at, std::int64_t value) {
    const auto word = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<char>(static_cast<std::uint8_t>(word >> (8 * i)));
    }
}

}  // namespace

QSize held_reduction(QSize picture, std::int64_t most_pixels) {
    const std::int64_t width = picture.width();
    const std::int64_t height = picture.height();
    int factor = 1;
    while (((width + factor - 1) / factor) * ((height + factor - 1) / factor) > most_pixels) {
        ++factor;
    }
    return {factor, factor};
}

bool reads_in_bands(const bmp_header& header, std::int64_t most_pixels) {
    const int bits = header.bits_per_pixel;
    const bool true_colour = bits == 16 || bits == 24 || bits == 32;
    const std::int64_t height = header.height < 0 ? -header.height : header.height;
    return true_colour && uncompressed_rows_size(header).has_value() &&
           header.pixel_offset <= largest_head && header.width * height > most_pixels;
}

QImage read_bitmap_in_bands(byte_source& stream, const bmp_header& header, QSize factors) {
    const std::int64_t start = stream.position();
    const auto width = static_cast<int>(header.width);
    const bool top_down = header.height < 0;
    const auto height = static_cast<int>(top_down ? -header.height : header.height);
    const std::int64_t row_bytes = (header.width * header.bits_per_pixel + 31) / 32 * 4;
    const int down = factors.height();
    // Whole blocks of rows in each band, so each band's reduction is that of its rows in the
    // whole picture.
    const int band_rows =
        static_cast<int>(std::max<std::int64_t>(1, band_pixels / (header.width * down)) * down);

    // Each band goes to Qt's reader as a bitmap of its own: the file's headers with the band's
    // height and sizes, then the band's rows.
    const auto head_size = static_cast<int>(header.pixel_offset);
    QByteArray head(head_size, '\0');
    stream.seek(start);
    stream.read_exact(
        {reinterpret_cast<std::uint8_t*>(head.data()), static_cast<std::size_t>(head_size)});

    const QSize reduced_size((width + factors.width() - 1) / factors.width(),
                             (height + down - 1) / down);
    QImage reduced(reduced_size, QImage::Format_RGB32);
    if (reduced.isNull()) {
        throw image_error("There is no memory for a picture of " +
                          std::to_string(reduced_size.width()) + " x " +
                          std::to_string(reduced_size.height()) + " pixels");
    }
    // One band's bitmap and one decoded band, used again for every band: a fresh block of
    // that size for each would cost the system a page fault for every page of it.
    QByteArray band = head;
    band.resize(static_cast<qsizetype>(head_size + row_bytes * band_rows));
    QImage decoded;
    for (int first = 0; first < height; first += band_rows) {
        const int rows = std::min(band_rows, height - first);
        // A bottom-up file holds the band's rows, last row first, from the row below it on.
        const int first_in_file = top_down ? first : height - first - rows;
        band.resize(static_cast<qsizetype>(head_size + row_bytes * rows));
        put32(band, 2, band.size());
        put32(band, 22, top_down ? -rows : rows);
        put32(band, 34, row_bytes * rows);
        stream.seek(start + header.pixel_offset + first_in_file * row_bytes);
        stream.read_exact({reinterpret_cast<std::uint8_t*>(band.data()) + head_size,
                           static_cast<std::size_t>(row_bytes * rows)});
        QBuffer device(&band);
        device.open(QIODevice::ReadOnly);
        QImageReader reader(&device, "BMP");
        reader.setDecideFormatFromContent(false);
        reader.setAutoDetectImageFormat(false);
        if (!reader.read(&decoded) || decoded.size() != QSize(width, rows)) {
            throw image_error("Bitmap image is not valid");
        }
        if (decoded.format() != QImage::Format_RGB32) {
            decoded = decoded.convertToFormat(QImage::Format_RGB32);
        }
        const QImage part = reduced_by_blocks(decoded, factors);
        for (int y = 0; y < part.height(); ++y) {
            std::memcpy(reduced.scanLine(first / down + y), part.constScanLine(y),
                        static_cast<std::size_t>(reduced_size.width()) * sizeof(QRgb));
        }
    }
    return reduced;
}
