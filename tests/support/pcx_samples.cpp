/*
 * Writes small PCX files and reads BMP and PPM pictures back into plain index or colour arrays, so
 * that a test can compare a conversion pixel by pixel. pcx_file joins the writer's parts: the
 * header, then each scan line laid out, padded and run-length encoded by itself, then the palette
 * tail where one belongs. The readers check sizes before they copy pixels and throw
 * std::runtime_error when the bytes do not fit the header. All pixel arrays run from the top line
 * down.
 */
#include "support/pcx_samples.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace {

// Low byte first, as PCX stores its words; bits above the 16th are dropped. The caller makes sure
// that at + 1 lies inside the vector.
void put16(std::vector<std::uint8_t>& bytes, std::size_t at, int value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint32_t get32(std::span<const std::uint8_t> bytes, std::size_t at) {
    if (at + 4 > bytes.size()) {
        throw std::runtime_error("BMP ends inside its header");
    }
    return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                      bytes[at + 3] << 24);
}

// Reads four bytes and keeps the low two, so four bytes must be there even for a 16-bit field.
int get16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<int>(get32(bytes, at) & 0xffff);
}

}  // namespace

// A count given in the layout is returned as it stands, odd or too small included, so a test can
// describe unusual files. Otherwise 5 pixels of 8 bits take 5 bytes, rounded up to 6, and 17
// pixels of 1 bit take 3, rounded up to 4.
int plane_line_bytes(const pcx_layout& layout) {
    if (layout.bytes_per_line != pcx_layout::least_even) {
        return layout.bytes_per_line;
    }
    const int bytes = (layout.width * layout.bits + 7) / 8;
    return bytes + bytes % 2;
}

std::vector<std::uint8_t> pcx_header(const pcx_layout& layout,
                                     std::span<const std::uint8_t> header_palette) {
    std::vector<std::uint8_t> header(128, 0);
    header[0] = 10;
    header[1] = 5;
    header[2] = 1;
    header[3] = static_cast<std::uint8_t>(layout.bits);
    put16(header, 4, layout.x_min);
    put16(header, 6, layout.y_min);
    // The window's far corner is inclusive: x_min 0 and width 10 give 9.
    put16(header, 8, layout.x_min + layout.width - 1);
    put16(header, 10, layout.y_min + layout.height - 1);
    put16(header, 12, 72);
    put16(header, 14, 72);
    // The 16-colour palette fills bytes 16 to 63; entries not given stay zero, and what goes
    // beyond 48 bytes is cut off.
    std::copy_n(header_palette.begin(), std::min<std::size_t>(48, header_palette.size()),
                header.begin() + 16);
    header[65] = static_cast<std::uint8_t>(layout.planes);
    put16(header, 66, plane_line_bytes(layout));
    put16(header, 68, 1);
    return header;
}

// The bytes 5 5 5 200 7 become 195 5 193 200 7: a run of three, a run of one, and a plain byte. An
// empty line gives no bytes.
std::vector<std::uint8_t> encode_line(std::span<const std::uint8_t> line) {
    std::vector<std::uint8_t> encoded;
    std::size_t at = 0;
    while (at < line.size()) {
        std::size_t run = 1;
        // A count has only the low six bits of its byte, so a run stops at 63 and a longer one
        // goes on as a new run.
        while (at + run < line.size() && run < 63 && line[at + run] == line[at]) {
            ++run;
        }
        // A byte of 192 or more standing alone would be read as a count, so it needs a count of 1
        // before it.
        if (run > 1 || line[at] >= 192) {
            encoded.push_back(static_cast<std::uint8_t>(192 + run));
        }
        encoded.push_back(line[at]);
        at += run;
    }
    return encoded;
}

// The result is 769 bytes long whatever is passed: missing colours stay black and bytes beyond 768
// are left out.
std::vector<std::uint8_t> palette_tail(std::span<const std::uint8_t> red_green_blue) {
    std::vector<std::uint8_t> tail(769, 0);
    tail[0] = 12;
    std::copy_n(red_green_blue.begin(), std::min<std::size_t>(768, red_green_blue.size()),
                tail.begin() + 1);
    return tail;
}

// Bit p of an index goes to plane p, and the leftmost pixel of each eight takes the top bit. Index
// 5 at x = 9 sets mask 0x40 in byte 1 of planes 0 and 2. bytes_per_line must hold all the indices
// at one bit each, or bits would land in the next plane.
std::vector<std::uint8_t> planar_line(std::span<const std::uint8_t> indices, int bytes_per_line) {
    std::vector<std::uint8_t> line(4 * static_cast<std::size_t>(bytes_per_line), 0);
    for (std::size_t x = 0; x < indices.size(); ++x) {
        for (std::size_t plane = 0; plane < 4; ++plane) {
            if ((indices[x] >> plane) & 1) {
                line[plane * bytes_per_line + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
    }
    return line;
}

// The indices must number at least width × height. Each line is encoded separately, so no run
// crosses from one scan line into the next, though in a 16-colour file a run may cross from plane
// to plane.
std::vector<std::uint8_t> pcx_file(const pcx_layout& layout, std::span<const std::uint8_t> indices,
                                   std::span<const std::uint8_t> red_green_blue) {
    auto file =
        pcx_header(layout, layout.planes == 4 ? red_green_blue : std::span<const std::uint8_t>{});
    const int bytes_per_line = plane_line_bytes(layout);
    const auto width = static_cast<std::size_t>(layout.width);
    for (int y = 0; y < layout.height; ++y) {
        const auto pixels = indices.subspan(static_cast<std::size_t>(y) * width, width);
        std::vector<std::uint8_t> line;
        if (layout.planes == 4) {
            line = planar_line(pixels, bytes_per_line);
        } else {
            line.assign(pixels.begin(), pixels.end());
            // Pads the line with zeros to the stated length, or cuts it when the layout asks for
            // fewer bytes than the width.
            line.resize(static_cast<std::size_t>(bytes_per_line), 0);
        }
        const auto encoded = encode_line(line);
        file.insert(file.end(), encoded.begin(), encoded.end());
    }
    if (layout.planes == 1 && red_green_blue.size() == 768) {
        const auto tail = palette_tail(red_green_blue);
        file.insert(file.end(), tail.begin(), tail.end());
    }
    return file;
}

// Takes 8- and 4-bit pictures with a 40-byte info header and a positive height. The plane count,
// compression and image size are only passed on for the caller to look at; the pixels are read as
// plain rows.
bmp_picture read_bmp(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') {
        throw std::runtime_error("not a BMP");
    }
    bmp_picture bmp;
    bmp.file_size = get32(bytes, 2);
    bmp.pixel_offset = get32(bytes, 10);
    bmp.info_size = get32(bytes, 14);
    bmp.width = static_cast<std::int32_t>(get32(bytes, 18));
    bmp.height = static_cast<std::int32_t>(get32(bytes, 22));
    bmp.planes = get16(bytes, 26);
    bmp.bits = get16(bytes, 28);
    bmp.compression = get32(bytes, 30);
    bmp.image_size = get32(bytes, 34);
    bmp.colours_used = get32(bytes, 46);
    if (bmp.file_size != bytes.size() || bmp.info_size != 40 || bmp.width <= 0 || bmp.height <= 0 ||
        (bmp.bits != 8 && bmp.bits != 4)) {
        throw std::runtime_error("BMP header does not describe its bytes");
    }
    // A count of 0 means the full palette, 256 or 16 entries. With 256 the pixels can start no
    // earlier than 54 + 1024 = 1078.
    const std::size_t entries = bmp.colours_used != 0 ? bmp.colours_used : 1u << bmp.bits;
    if (54 + 4 * entries > bmp.pixel_offset) {
        throw std::runtime_error("BMP palette overlaps its pixels");
    }
    bmp.palette.assign(bytes.begin() + 54, bytes.begin() + 54 + 4 * static_cast<long>(entries));
    const auto width = static_cast<std::size_t>(bmp.width);
    const auto height = static_cast<std::size_t>(bmp.height);
    // Rows are padded to whole groups of 32 bits: 5 pixels take 8 bytes at 8 bits and 4 bytes at 4
    // bits.
    bmp.row_bytes = (width * static_cast<std::size_t>(bmp.bits) + 31) / 32 * 4;
    if (bmp.pixel_offset + bmp.row_bytes * height > bytes.size()) {
        throw std::runtime_error("BMP ends inside its pixels");
    }
    bmp.indices.resize(width * height);
    for (std::size_t y = 0; y < height; ++y) {
        // The file's last row is the picture's top line, so y = 0 reads row height - 1.
        const std::uint8_t* row =
            bytes.data() + bmp.pixel_offset + (height - 1 - y) * bmp.row_bytes;
        for (std::size_t x = 0; x < width; ++x) {
            // At 4 bits the left pixel of a pair is in the high half of the byte.
            bmp.indices[y * width + x] =
                bmp.bits == 8
                    ? row[x]
                    : static_cast<std::uint8_t>(x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 15);
        }
    }
    return bmp;
}

std::vector<std::uint8_t> bmp_picture::rgb() const {
    std::vector<std::uint8_t> out;
    out.reserve(indices.size() * 3);
    for (const std::uint8_t index : indices) {
        const std::size_t entry = 4 * static_cast<std::size_t>(index);
        // A palette may have fewer entries than the index can name, so each index is checked
        // before its colour is read.
        if (entry + 3 > palette.size()) {
            throw std::runtime_error("colour index beyond the palette");
        }
        out.push_back(palette[entry + 2]);
        out.push_back(palette[entry + 1]);
        out.push_back(palette[entry]);
    }
    return out;
}

// Parses the text header with one moving position, so width, height and maxval must be read in
// that order. Comments from # to the line's end count as space, and a number without digits reads
// as 0.
ppm_picture read_ppm(std::span<const std::uint8_t> bytes) {
    std::size_t at = 0;
    auto skip_space = [&] {
        while (at < bytes.size() && (std::isspace(bytes[at]) != 0 || bytes[at] == '#')) {
            if (bytes[at] == '#') {
                while (at < bytes.size() && bytes[at] != '\n') {
                    ++at;
                }
            } else {
                ++at;
            }
        }
    };
    auto number = [&] {
        skip_space();
        int value = 0;
        while (at < bytes.size() && std::isdigit(bytes[at]) != 0) {
            value = value * 10 + (bytes[at++] - '0');
        }
        return value;
    };
    if (bytes.size() < 2 || bytes[0] != 'P' || bytes[1] != '6') {
        throw std::runtime_error("not a binary PPM");
    }
    at = 2;
    ppm_picture ppm;
    ppm.width = number();
    ppm.height = number();
    if (number() != 255) {
        throw std::runtime_error("PPM not of maxval 255");
    }
    // Only one byte is skipped, not all space, because the first raster bytes may themselves have
    // the value of a space or a #.
    ++at;  // the one whitespace byte before the raster
    const std::size_t size = 3 * static_cast<std::size_t>(ppm.width) * ppm.height;
    if (at + size > bytes.size()) {
        throw std::runtime_error("PPM ends inside its raster");
    }
    ppm.rgb.assign(bytes.begin() + static_cast<long>(at),
                   bytes.begin() + static_cast<long>(at + size));
    return ppm;
}

// A 2 × 1 picture gets the 11-byte head "P6\n2 1\n255\n" and then its 6 colour bytes, a form
// read_ppm takes back unchanged.
std::vector<std::uint8_t> ppm_file(const ppm_picture& picture) {
    const std::string head =
        "P6\n" + std::to_string(picture.width) + " " + std::to_string(picture.height) + "\n255\n";
    std::vector<std::uint8_t> bytes(head.begin(), head.end());
    bytes.insert(bytes.end(), picture.rgb.begin(), picture.rgb.end());
    return bytes;
}
