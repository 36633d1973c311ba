#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "lib/io/byte_source.h"
#include "lib/picture/run_length.h"

// The first 70 bytes of a PCX file, in file order. The rest of the 128-byte header is not
// used.
struct TPCXHeader {
    static constexpr std::size_t Size = 70;

    std::uint8_t Manufacturer = 0;  // 10 for every PCX file
    std::uint8_t Version = 0;       // not looked at
    std::uint8_t Encoding = 0;      // not looked at: scan lines are always run-length decoded
    std::uint8_t BitsPerPixel = 0;  // of one plane
    std::int16_t XMin = 0;
    std::int16_t YMin = 0;
    std::int16_t XMax = 0;
    std::int16_t YMax = 0;
    std::uint16_t HRes = 0;
    std::uint16_t VRes = 0;
    std::array<std::uint8_t, 48> Palette{};  // 16 entries of red, green, blue
    std::uint8_t Reserved = 0;
    std::uint8_t Planes = 0;
    std::int16_t BytesPerLine = 0;  // of one plane
    std::uint16_t PaletteInfo = 0;

    static TPCXHeader FromBytes(std::span<const std::uint8_t, Size> bytes);
};

// Reads the header from the stream's beginning. A stream shorter than the header leaves the
// missing fields zero; that alone is no error.
TPCXHeader ReadPCXHeader(byte_source& input);

// A PCX file's whole header, of which the first TPCXHeader::Size bytes are read.
inline constexpr std::int64_t pcx_header_size = 128;

// True when the header is one a PCX file has, whatever its kind: the manufacturer 10, a
// version of the format (0, 2, 3, 4 or 5), run-length encoding or none, 1, 2, 4 or 8 bits in 1
// to 4 planes, corners in order and a length of its lines. A damaged picture may still have
// one; bytes of another kind that begin with 10 (a line feed, a map whose first sector has
// type 10) have none.
bool is_pcx_header(const TPCXHeader& header);

// True for the two kinds the editor converts: 8 bits in one plane (256 colours) and 1 bit in
// four planes (16 colours).
bool Is256ColorPCX(const TPCXHeader& header);
bool Is16ColorPCX(const TPCXHeader& header);

// Gives the bytes of a memory_stream back the way they were taken.
struct memory_stream_release {
    std::size_t mapped = 0;  // length of a mapping, or 0 for the heap
    void operator()(std::uint8_t* bytes) const;
};

// A BMP held in memory. It is sized once, before the first row is decoded, and every byte of
// it is then written exactly once at its final place.
class memory_stream {
  public:
    // Replaces the contents by size bytes of undefined value.
    void SetSize(std::size_t size);
    std::uint8_t* data() { return bytes_.get(); }
    const std::uint8_t* data() const { return bytes_.get(); }
    std::size_t size() const { return size_; }
    std::span<const std::uint8_t> bytes() const { return {bytes_.get(), size_}; }

  private:
    using release = memory_stream_release;
    std::unique_ptr<std::uint8_t[], release> bytes_;
    std::size_t size_ = 0;
};

// Turns one PCX image into a BMP. One decoder serves one conversion: its buffer carries the
// encoded input from one line to the next.
class TDecoder {
  public:
    // Encoded input is read in blocks of this size.
    static constexpr int BufferSize = 1024;
    // A row handed to DecodeLine holds this many bytes beyond the count asked for: a run that
    // starts on the line's last byte may add up to 62 more, and runs and stretches of
    // literals are written as whole wide stores.
    static constexpr int RowSlack = run_length::out_slack;

    TDecoder();
    virtual ~TDecoder() = default;
    TDecoder(const TDecoder&) = delete;
    TDecoder& operator=(const TDecoder&) = delete;

    // The BMP info header and palette in one block of FInfoSize bytes; reads the palette and
    // so moves the input.
    virtual std::unique_ptr<std::uint8_t[]> MakeInfo(byte_source& input);
    virtual void FillInfoHeader(std::span<std::uint8_t, 40> info) = 0;
    // Fills the block's palette part, from byte 40 on.
    virtual void ReadPalette(byte_source& input, std::uint8_t* block) = 0;
    virtual int PaletteSize() const = 0;
    // Writes the whole BMP into output; 1 when the image is complete. A header no real
    // picture has raises image_error, input that ends early io_error. Both decoders here
    // complete the image or raise, so they always give 1; the status stays because it is the
    // decoders' contract with ConvertToBMP, which gives no picture for any other value.
    virtual int Convert(byte_source& input, const TPCXHeader& header, memory_stream& output) = 0;

    // A conversion that hands its rows on one at a time instead of into a whole BMP: checks
    // the header as Convert does, before anything of the picture's size is allocated, reads
    // the palette and gives the info block (the BMP's info header and palette, FInfoSize
    // bytes). The input then stands at the first scan line, and DecodeRow gives the lines in
    // turn, top line first.
    virtual std::unique_ptr<std::uint8_t[]> BeginRows(byte_source& input,
                                                      const TPCXHeader& header) = 0;
    // Decodes the next scan line into row as the BMP holds it: LineBytes() bytes, 8-bit
    // indices or packed 4-bit pixels. Raises io_error when the input ends first.
    virtual void DecodeRow(byte_source& input, std::uint8_t* row) = 0;
    std::int32_t Width() const { return FWidth; }
    std::int32_t Height() const { return FHeight; }
    std::int32_t LineBytes() const { return FLineBytes; }

    // Decodes at least count bytes of the current line into row, which must hold
    // count + RowSlack bytes. Gives the number of bytes decoded: a run may reach beyond count,
    // and what lies beyond belongs to no line. Raises io_error when the input ends first.
    int DecodeLine(byte_source& input, int count, std::uint8_t* row);

    std::array<std::uint8_t, 14> MakeFileHeader() const;
    std::int64_t ImageSize() const { return std::int64_t{FLineBytes} * FHeight; }
    static constexpr std::int64_t AlignTo4(std::int64_t n) { return (n + 3) / 4 * 4; }

  protected:
    // The shared start of BeginRows: takes the size from the header and refuses a header no
    // real picture has before anything is allocated, then reads the palette into the info
    // block and moves the input to the first scan line. bits is the BMP's bits per pixel,
    // pixels_per_byte how many pixels one byte of a plane line holds, decoded_per_line the
    // number of bytes each scan line decodes to.
    std::unique_ptr<std::uint8_t[]> BeginImage(byte_source& input, const TPCXHeader& header,
                                               int bits, int pixels_per_byte,
                                               std::int64_t decoded_per_line);
    // Convert of both kinds: BeginRows, then every row decoded at its place in the BMP.
    int ConvertRows(byte_source& input, const TPCXHeader& header, memory_stream& output);
    void FillInfoHeaderFor(std::span<std::uint8_t, 40> info, int bits, int colours_used) const;
    std::uint8_t* RowAt(memory_stream& output, int line) const;

    std::int32_t FHeight = 0;
    std::int32_t FWidth = 0;
    // Length of one BMP pixel row: the BMP's own, AlignTo4((FWidth × bits + 7) div 8), so that
    // a BMP reader finds the rows where they were written.
    std::int32_t FLineBytes = -1;
    // A block, and room before it for the few bytes of the previous block that were too few
    // for a window of the run-length decoder.
    std::array<std::uint8_t, BufferSize + run_length::window_size> FBuffer{};
    std::int32_t FBufferPos = 0;
    // How many bytes of FBuffer hold input; the decoder never reads past them.
    std::int32_t FBufferFill = 0;
    std::uint16_t FInfoSize = 0;
    std::int32_t FBitsOffset = 0;
    // The scan line being decoded: DecodedPerLine bytes, and RowSlack beyond them.
    std::vector<std::uint8_t> FLine;
    std::int32_t FDecodedPerLine = 0;

  private:
    void Fill(byte_source& input);
};

class TDecoder256 : public TDecoder {
  public:
    void FillInfoHeader(std::span<std::uint8_t, 40> info) override;
    void ReadPalette(byte_source& input, std::uint8_t* block) override;
    int PaletteSize() const override { return 1024; }
    int Convert(byte_source& input, const TPCXHeader& header, memory_stream& output) override;
    std::unique_ptr<std::uint8_t[]> BeginRows(byte_source& input,
                                              const TPCXHeader& header) override;
    void DecodeRow(byte_source& input, std::uint8_t* row) override;
};

class TDecoder16 : public TDecoder {
  public:
    void FillInfoHeader(std::span<std::uint8_t, 40> info) override;
    void ReadPalette(byte_source& input, std::uint8_t* block) override;
    int PaletteSize() const override { return 64; }
    int Convert(byte_source& input, const TPCXHeader& header, memory_stream& output) override;
    std::unique_ptr<std::uint8_t[]> BeginRows(byte_source& input,
                                              const TPCXHeader& header) override;
    void DecodeRow(byte_source& input, std::uint8_t* row) override;

    // Turns a line of four bit planes, bytes_per_line bytes each, into packed pixels of four
    // bits, leftmost pixel in the high nibble: each plane byte gives eight pixels, that is
    // four packed bytes. groups (at most bytes_per_line) says how many plane bytes are turned,
    // so 4 × groups bytes are written.
    static void PlanesToPixels(const std::uint8_t* planar, int bytes_per_line, std::uint8_t* packed,
                               int groups);
};

// The decoder for a header of one of the two kinds the editor converts, or none for any
// other stream.
std::unique_ptr<TDecoder> DecoderFor(const TPCXHeader& header);

// The BMP for a 256- or 16-colour PCX read from the stream's beginning, or nothing for any
// other stream. header receives the PCX header read. A damaged picture raises image_error or
// io_error.
std::optional<memory_stream> ConvertToBMP(byte_source& input, TPCXHeader& header);
std::optional<memory_stream> ConvertToBMP(byte_source& input);
