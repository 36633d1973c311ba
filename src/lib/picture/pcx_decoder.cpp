#include "lib/picture/pcx_decoder.h"

#include <bit>
#include <cstring>
#include <limits>
#include <vector>

#include "lib/io/io_error.h"
#include "lib/picture/image_error.h"
#include "lib/picture/picture_limits.h"
#include "lib/picture/run_length.h"

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

constexpr std::uint8_t pcx_manufacturer = 10;
constexpr std::uint8_t palette_marker = 12;
constexpr std::int64_t pixel_data_offset = 128;
constexpr std::int64_t palette_tail = 769;  // the marker and 256 entries of red, green, blue
constexpr std::uint8_t first_count_byte = 192;
// One run of two encoded bytes gives at most 63 decoded bytes, a literal byte one.
constexpr std::int64_t longest_run = 63;

// The fewest encoded bytes that decode to count bytes of one line. What a run gives beyond
// the line's end is dropped, so each line needs codes of its own.
std::int64_t least_encoded_bytes(std::int64_t count) {
    const std::int64_t rest = count % longest_run;
    return 2 * (count / longest_run) + (rest == 0 ? 0 : rest == 1 ? 1 : 2);
}

std::uint16_t get16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

void put16(std::uint8_t* at, std::uint32_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

void put32(std::uint8_t* at, std::uint32_t value) {
    put16(at, value);
    put16(at + 2, value >> 16);
}

// Palette entries of the BMP are blue, green, red and a zero byte.
void put_palette(std::uint8_t* block, const std::uint8_t* red_green_blue, int entries) {
    std::uint8_t* entry = block + 40;
    for (int i = 0; i < entries; ++i, entry += 4, red_green_blue += 3) {
        entry[0] = red_green_blue[2];
        entry[1] = red_green_blue[1];
        entry[2] = red_green_blue[0];
        entry[3] = 0;
    }
}

// For each plane byte: its eight bits spread over four packed bytes, one bit at the bottom of
// each nibble, leftmost pixel in the high nibble of the first byte. The word is laid out in
// memory order, so it can be stored as it is.
constexpr std::array<std::uint32_t, 256> make_plane_table() {
    std::array<std::uint32_t, 256> table{};
    for (unsigned plane_byte = 0; plane_byte < 256; ++plane_byte) {
        std::uint32_t word = 0;
        for (unsigned k = 0; k < 4; ++k) {
            const unsigned left = (plane_byte >> (7 - 2 * k)) & 1u;
            const unsigned right = (plane_byte >> (6 - 2 * k)) & 1u;
            const unsigned shift = std::endian::native == std::endian::little ? 8 * k : 8 * (3 - k);
            word |= (left << 4 | right) << shift;
        }
        table[plane_byte] = word;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> plane_table = make_plane_table();

}  // namespace

TPCXHeader TPCXHeader::FromBytes(std::span<const std::uint8_t, Size> bytes) {
    TPCXHeader header;
    const std::uint8_t* at = bytes.data();
    header.Manufacturer = at[0];
    header.Version = at[1];
    header.Encoding = at[2];
    header.BitsPerPixel = at[3];
    header.XMin = static_cast<std::int16_t>(get16(at + 4));
    header.YMin = static_cast<std::int16_t>(get16(at + 6));
    header.XMax = static_cast<std::int16_t>(get16(at + 8));
    header.YMax = static_cast<std::int16_t>(get16(at + 10));
    header.HRes = get16(at + 12);
    header.VRes = get16(at + 14);
    std::memcpy(header.Palette.data(), at + 16, header.Palette.size());
    header.Reserved = at[64];
    header.Planes = at[65];
    header.BytesPerLine = static_cast<std::int16_t>(get16(at + 66));
    header.PaletteInfo = get16(at + 68);
    return header;
}

TPCXHeader ReadPCXHeader(byte_source& input) {
    std::array<std::uint8_t, TPCXHeader::Size> bytes{};
    input.seek(0);
    // A stream shorter than the header leaves the rest of the bytes zero.
    input.read_some(bytes);
    return TPCXHeader::FromBytes(bytes);
}

bool is_pcx_header(const TPCXHeader& header) {
    const std::uint8_t version = header.Version;
    const bool known_version = version == 0 || (version >= 2 && version <= 5);
    const std::uint8_t bits = header.BitsPerPixel;
    const bool known_bits = bits == 1 || bits == 2 || bits == 4 || bits == 8;
    if (header.Manufacturer != pcx_manufacturer || !known_version || header.Encoding > 1 ||
        !known_bits || header.Planes < 1 || header.Planes > 4) {
        return false;
    }
    return header.XMax >= header.XMin && header.YMax >= header.YMin && header.BytesPerLine > 0;
}

bool Is256ColorPCX(const TPCXHeader& header) {
    return header.BitsPerPixel == 8 && header.Planes == 1;
}

bool Is16ColorPCX(const TPCXHeader& header) {
    return header.BitsPerPixel == 1 && header.Planes == 4;
}

void memory_stream_release::operator()(std::uint8_t* bytes) const {
#ifdef __linux__
    if (mapped != 0) {
        ::munmap(bytes, mapped);
        return;
    }
#endif
    delete[] bytes;
}

void memory_stream::SetSize(std::size_t size) {
    bytes_.reset();
    size_ = 0;
#ifdef __linux__
    // A large picture is written into pages of 2 MiB where the system offers them: the first
    // write to each small page of fresh memory is a fault of its own, and for a picture of
    // many mebibytes those faults cost more than decoding it.
    constexpr std::size_t huge_page = std::size_t{2} << 20;
    if (size >= 2 * huge_page) {
        const std::size_t length = (size + huge_page - 1) / huge_page * huge_page;
        void* mapping = ::mmap(nullptr, length + huge_page, PROT_READ | PROT_WRITE,
                               MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapping != MAP_FAILED) {
            // Trimmed to a range that starts on a huge page's boundary.
            auto* start = static_cast<std::uint8_t*>(mapping);
            const auto address = reinterpret_cast<std::uintptr_t>(start);
            const std::size_t head = (huge_page - address % huge_page) % huge_page;
            if (head != 0) {
                ::munmap(start, head);
            }
            ::munmap(start + head + length, huge_page - head);
            ::madvise(start + head, length, MADV_HUGEPAGE);
            bytes_ = std::unique_ptr<std::uint8_t[], release>(start + head, release{length});
            size_ = size;
            return;
        }
    }
#endif
    // Not cleared: the conversion writes every byte.
    bytes_ = std::unique_ptr<std::uint8_t[], release>(new std::uint8_t[size]);
    size_ = size;
}

TDecoder::TDecoder() = default;

std::unique_ptr<std::uint8_t[]> TDecoder::MakeInfo(byte_source& input) {
    FInfoSize = static_cast<std::uint16_t>(40 + PaletteSize());
    // Cleared, so a palette the file does not hold stays all black.
    auto block = std::make_unique<std::uint8_t[]>(FInfoSize);
    std::array<std::uint8_t, 40> info{};
    FillInfoHeader(info);
    std::memcpy(block.get(), info.data(), info.size());
    ReadPalette(input, block.get());
    return block;
}

std::array<std::uint8_t, 14> TDecoder::MakeFileHeader() const {
    std::array<std::uint8_t, 14> header{};
    header[0] = 'B';
    header[1] = 'M';
    put32(&header[2], static_cast<std::uint32_t>(ImageSize() + FInfoSize + 14));
    put32(&header[10], static_cast<std::uint32_t>(FInfoSize + 14));
    return header;
}

void TDecoder::FillInfoHeaderFor(std::span<std::uint8_t, 40> info, int bits,
                                 int colours_used) const {
    std::uint8_t* at = info.data();
    std::memset(at, 0, info.size());
    put32(at, 40);
    put32(at + 4, static_cast<std::uint32_t>(FWidth));
    // Positive: the rows are stored bottom-up.
    put32(at + 8, static_cast<std::uint32_t>(FHeight));
    put16(at + 12, 1);
    put16(at + 14, static_cast<std::uint32_t>(bits));
    put32(at + 20, static_cast<std::uint32_t>(ImageSize()));
    put32(at + 32, static_cast<std::uint32_t>(colours_used));
}

std::unique_ptr<std::uint8_t[]> TDecoder::BeginImage(byte_source& input, const TPCXHeader& header,
                                                     int bits, int pixels_per_byte,
                                                     std::int64_t decoded_per_line) {
    // A PCX may come from anywhere: its header is checked against what a real picture and
    // the file's own size allow before anything is allocated.
    FWidth = std::int32_t{header.XMax} - header.XMin + 1;
    FHeight = std::int32_t{header.YMax} - header.YMin + 1;
    if (FWidth <= 0 || FHeight <= 0 || header.BytesPerLine <= 0) {
        throw image_error("The PCX header gives no picture size");
    }
    // Taken from the decoder's own kind, not from the header: a decoder handed a header of
    // another kind still checks what it will decode.
    const std::int64_t pixels_per_line = std::int64_t{header.BytesPerLine} * pixels_per_byte;
    if (pixels_per_line < FWidth) {
        throw image_error("The PCX lines are too short for the picture's width");
    }
    if (exceeds_largest_picture(FWidth, FHeight)) {
        throw image_error("The PCX picture is larger than the largest picture the editor shows");
    }
    const std::int64_t line_bytes = AlignTo4((std::int64_t{FWidth} * bits + 7) / 8);
    const std::int64_t file_size = 14 + 40 + PaletteSize() + line_bytes * FHeight;
    if (file_size > std::numeric_limits<std::int32_t>::max()) {
        throw image_error("The PCX picture is too large");
    }
    const std::int64_t encoded = input.size() - pixel_data_offset;
    if (encoded < least_encoded_bytes(decoded_per_line) * FHeight) {
        throw image_error("The PCX file is too short for its picture size");
    }
    FLineBytes = static_cast<std::int32_t>(line_bytes);
    // At most four times a 16-bit count of bytes per line.
    FDecodedPerLine = static_cast<std::int32_t>(decoded_per_line);
    FLine.assign(static_cast<std::size_t>(FDecodedPerLine) + RowSlack, 0);

    auto block = MakeInfo(input);
    FBitsOffset = 14 + FInfoSize;
    input.seek(pixel_data_offset);
    return block;
}

int TDecoder::ConvertRows(byte_source& input, const TPCXHeader& header, memory_stream& output) {
    const auto block = BeginRows(input, header);
    const auto file_header = MakeFileHeader();
    output.SetSize(static_cast<std::size_t>(FBitsOffset + ImageSize()));
    std::memcpy(output.data(), file_header.data(), file_header.size());
    std::memcpy(output.data() + file_header.size(), block.get(), FInfoSize);
    for (int line = 0; line < FHeight; ++line) {
        DecodeRow(input, RowAt(output, line));
    }
    return 1;
}

std::uint8_t* TDecoder::RowAt(memory_stream& output, int line) const {
    // The first PCX line is the BMP's last row.
    const auto row = static_cast<std::size_t>(FHeight - 1 - line);
    return output.data() + FBitsOffset + row * static_cast<std::size_t>(FLineBytes);
}

void TDecoder::Fill(byte_source& input) {
    const std::size_t count = input.read_some({FBuffer.data(), BufferSize});
    if (count == 0) {
        throw io_error("Read beyond end of file: the PCX pixel data ends early");
    }
    FBufferFill = static_cast<std::int32_t>(count);
    FBufferPos = 0;
}

int TDecoder::DecodeLine(byte_source& input, int count, std::uint8_t* row) {
    static const run_length::window_decoder decode_window = run_length::best_window_decoder();
    const std::uint8_t* in = FBuffer.data() + FBufferPos;
    const std::uint8_t* in_end = FBuffer.data() + FBufferFill;
    std::uint8_t* out = row;
    std::uint8_t* const out_end = row + count;
    bool input_ended = false;
    while (out < out_end) {
        // While a window and the byte after it are left in the block, the window's codes are
        // found at once.
        while (in_end - in > run_length::window_size && out < out_end) {
            in = decode_window(in, out, out_end);
        }
        if (out >= out_end) {
            break;
        }
        if (!input_ended) {
            // Too few bytes for a window are left: the next block is read in behind them, so
            // that the windows go on across the border between the blocks.
            const auto left = static_cast<std::size_t>(in_end - in);
            std::memmove(FBuffer.data(), in, left);
            const std::size_t read = input.read_some({FBuffer.data() + left, BufferSize});
            in = FBuffer.data();
            in_end = in + left + read;
            FBufferFill = static_cast<std::int32_t>(left + read);
            input_ended = read == 0;
            continue;
        }
        if (in == in_end) {
            Fill(input);
            in = FBuffer.data();
            in_end = in + FBufferFill;
            continue;
        }
        // The last few bytes of the block, one code at a time.
        const std::uint8_t code = *in++;
        if (code < first_count_byte) {
            *out++ = code;
            continue;
        }
        // A count byte in the block's last place takes its value from the next block.
        if (in == in_end) {
            Fill(input);
            in = FBuffer.data();
            in_end = in + FBufferFill;
        }
        const unsigned copies = code - first_count_byte;
        run_length::write_run(out, *in++, copies);
        out += copies;
    }
    FBufferPos = static_cast<std::int32_t>(in - FBuffer.data());
    return static_cast<int>(out - row);
}

void TDecoder256::FillInfoHeader(std::span<std::uint8_t, 40> info) {
    FillInfoHeaderFor(info, 8, 256);
}

void TDecoder256::ReadPalette(byte_source& input, std::uint8_t* block) {
    const std::int64_t size = input.size();
    if (size < palette_tail) {
        return;
    }
    input.seek(size - palette_tail);
    std::uint8_t marker = 0;
    input.read_exact({&marker, 1});
    if (marker != palette_marker) {
        return;
    }
    std::array<std::uint8_t, 768> red_green_blue{};
    input.read_exact(red_green_blue);
    put_palette(block, red_green_blue.data(), 256);
}

int TDecoder256::Convert(byte_source& input, const TPCXHeader& header, memory_stream& output) {
    return ConvertRows(input, header, output);
}

std::unique_ptr<std::uint8_t[]> TDecoder256::BeginRows(byte_source& input,
                                                       const TPCXHeader& header) {
    return BeginImage(input, header, 8, 1, header.BytesPerLine);
}

void TDecoder256::DecodeRow(byte_source& input, std::uint8_t* row) {
    DecodeLine(input, FDecodedPerLine, FLine.data());
    // The BMP row is at most three bytes longer than the line: the slack holds them.
    std::memcpy(row, FLine.data(), static_cast<std::size_t>(FLineBytes));
}

void TDecoder16::FillInfoHeader(std::span<std::uint8_t, 40> info) {
    FillInfoHeaderFor(info, 4, 0);
}

void TDecoder16::ReadPalette(byte_source& input, std::uint8_t* block) {
    std::array<std::uint8_t, TPCXHeader::Size> header{};
    input.seek(0);
    input.read_exact(header);
    put_palette(block, header.data() + 16, 16);
}

int TDecoder16::Convert(byte_source& input, const TPCXHeader& header, memory_stream& output) {
    return ConvertRows(input, header, output);
}

std::unique_ptr<std::uint8_t[]> TDecoder16::BeginRows(byte_source& input,
                                                      const TPCXHeader& header) {
    return BeginImage(input, header, 4, 8, 4 * std::int64_t{header.BytesPerLine});
}

void TDecoder16::DecodeRow(byte_source& input, std::uint8_t* row) {
    DecodeLine(input, FDecodedPerLine, FLine.data());
    // The packed pixels go straight to the row, as far as the BMP's row reaches.
    PlanesToPixels(FLine.data(), FDecodedPerLine / 4, row, FLineBytes / 4);
}

void TDecoder16::PlanesToPixels(const std::uint8_t* planar, int bytes_per_line,
                                std::uint8_t* packed, int groups) {
    const std::uint8_t* plane0 = planar;
    const std::uint8_t* plane1 = plane0 + bytes_per_line;
    const std::uint8_t* plane2 = plane1 + bytes_per_line;
    const std::uint8_t* plane3 = plane2 + bytes_per_line;
    for (int j = 0; j < groups; ++j) {
        // Plane 0 gives the lowest bit of each colour index, plane 3 the highest.
        const std::uint32_t pixels = plane_table[plane0[j]] | plane_table[plane1[j]] << 1 |
                                     plane_table[plane2[j]] << 2 | plane_table[plane3[j]] << 3;
        std::memcpy(packed + 4 * static_cast<std::size_t>(j), &pixels, 4);
    }
}

std::unique_ptr<TDecoder> DecoderFor(const TPCXHeader& header) {
    if (header.Manufacturer != pcx_manufacturer) {
        return nullptr;
    }
    if (Is256ColorPCX(header)) {
        return std::make_unique<TDecoder256>();
    }
    if (Is16ColorPCX(header)) {
        return std::make_unique<TDecoder16>();
    }
    return nullptr;
}

std::optional<memory_stream> ConvertToBMP(byte_source& input, TPCXHeader& header) {
    header = ReadPCXHeader(input);
    const std::unique_ptr<TDecoder> decoder = DecoderFor(header);
    if (!decoder) {
        return std::nullopt;
    }
    memory_stream output;
    if (decoder->Convert(input, header, output) != 1) {
        return std::nullopt;
    }
    return output;
}

std::optional<memory_stream> ConvertToBMP(byte_source& input) {
    TPCXHeader header;
    return ConvertToBMP(input, header);
}
