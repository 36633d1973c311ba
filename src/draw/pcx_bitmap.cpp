/*
 * Decodes supported PCX streams row by row into an indexed picture and hands any other stream to
 * the plain bitmap loader. The header picks the decoder, BeginRows yields the BMP info block with
 * size and palette, and the rows then follow in stream order. File loading by extension sits on
 * top and returns the finished image.
 */
#include "draw/pcx_bitmap.h"

#include <QList>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lib/picture/image_error.h"
#include "lib/text/text_helpers.h"

namespace {

// The decoder's rows as the picture's: 8-bit indices as they are, packed 4-bit pixels spread
// one to a byte, high nibble first. The palette is the BMP's, blue, green, red and a fourth
// byte for each entry.
QImage decode_picture(TDecoder& decoder, const std::uint8_t* info, byte_source& input) {
    const int width = decoder.Width();
    const int height = decoder.Height();
    // The bit count stands at byte 14 of the info block; anything but 8 is handled as packed 4-bit
    // pixels with 16 colours.
    const int bits = info[14];
    QImage picture(width, height, QImage::Format_Indexed8);
    if (picture.isNull()) {
        throw image_error("There is no memory for a picture of " + std::to_string(width) + " x " +
                          std::to_string(height) + " pixels");
    }
    const int colours = bits == 8 ? 256 : 16;
    QList<QRgb> table(colours);
    for (int i = 0; i < colours; ++i) {
        // The palette follows the 40-byte info header, four bytes an entry: entry 3 starts at byte
        // 52.
        const std::uint8_t* entry = info + 40 + std::ptrdiff_t{4} * i;
        table[i] = qRgb(entry[2], entry[1], entry[0]);
    }
    picture.setColorTable(table);
    if (bits == 8) {
        // The picture's rows are as long as the BMP's: both are the width rounded up to 4.
        for (int line = 0; line < height; ++line) {
            decoder.DecodeRow(input, picture.scanLine(line));
        }
        return picture;
    }
    std::vector<std::uint8_t> packed(static_cast<std::size_t>(decoder.LineBytes()));
    for (int line = 0; line < height; ++line) {
        decoder.DecodeRow(input, packed.data());
        std::uint8_t* row = picture.scanLine(line);
        const auto pairs = static_cast<std::size_t>(width / 2);
        for (std::size_t i = 0; i < pairs; ++i) {
            const std::uint8_t pair = packed[i];
            row[2 * i] = pair >> 4;
            row[2 * i + 1] = pair & 0x0F;
        }
        // An odd width leaves one pixel in the high nibble of the next byte: for width 5, pairs is
        // 2 and the last pixel comes from packed[2].
        if (width % 2 != 0) {
            row[width - 1] = packed[pairs] >> 4;
        }
    }
    return picture;
}

}  // namespace

void TPCXBitmap::LoadFromStream(byte_source& stream) {
    FHeader = ReadPCXHeader(stream);
    FIs256Color = Is256ColorPCX(FHeader);
    if (const std::unique_ptr<TDecoder> decoder = DecoderFor(FHeader)) {
        const auto info = decoder->BeginRows(stream, FHeader);
        // The image is set only after every row is decoded, so an exception leaves the previous
        // one in place, though FHeader and FIs256Color already describe the new stream.
        set_image(decode_picture(*decoder, info.get(), stream));
        return;
    }
    // Reading the header moved the stream, and the plain loader needs it from the start.
    stream.seek(0);
    TBitmap::LoadFromStream(stream);
}

std::optional<memory_stream> TPCXBitmap::ConvertToBMP(byte_source& stream) {
    auto bmp = ::ConvertToBMP(stream, FHeader);
    FIs256Color = Is256ColorPCX(FHeader);
    return bmp;
}

QImage LoadPictureFromFile(const std::string& path) {
    // The directories are cut off first, so a dot in a folder name is not taken for an extension:
    // "maps.old/picture" has none and ends in the error below.
    const std::string name = split_text(path, after_last, path_separator);
    const std::string extension =
        name.find('.') == std::string::npos ? std::string() : split_text(name, after_last, '.');
    if (same_text_ignoring_case(extension, "PCX")) {
        TPCXBitmap bitmap;
        bitmap.LoadFromFile(path);
        return bitmap.image();
    }
    if (same_text_ignoring_case(extension, "BMP")) {
        TBitmap bitmap;
        bitmap.LoadFromFile(path);
        return bitmap.image();
    }
    throw image_error("Unknown picture file extension (." + extension + ")");
}
