#include "draw/bitmap.h"

#include <QIODevice>
#include <QImageReader>
#include <array>
#include <exception>

#include "draw/bitmap_bands.h"
#include "lib/io/byte_file.h"
#include "lib/io/io_error.h"
#include "lib/picture/bmp_header.h"
#include "lib/picture/image_error.h"
#include "lib/picture/picture_limits.h"

namespace {

// The stream as Qt's image reader sees it: a device that starts at the stream's position, so
// the BMP reader takes only the bytes it needs and nothing is copied up front. A read error
// of the stream cannot pass through Qt's reader; it is kept and raised once the reader is done.
class stream_device : public QIODevice {
  public:
    explicit stream_device(byte_source& stream) : stream_(stream), start_(stream.position()) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return false; }

    qint64 size() const override {
        try {
            const std::int64_t size = stream_.size();
            return size > start_ ? size - start_ : 0;
        } catch (const std::exception& error) {
            keep(error);
            return 0;
        }
    }

    bool seek(qint64 position) override {
        try {
            stream_.seek(start_ + position);
        } catch (const std::exception& error) {
            keep(error);
            return false;
        }
        return QIODevice::seek(position);
    }

    // Raises the first error the stream reported while Qt read from it.
    void raise_kept_error() const {
        if (failed_) {
            throw io_error(error_text_);
        }
    }

  protected:
    qint64 readData(char* data, qint64 max_size) override {
        try {
            return static_cast<qint64>(stream_.read_some(
                {reinterpret_cast<std::uint8_t*>(data), static_cast<std::size_t>(max_size)}));
        } catch (const std::exception& error) {
            keep(error);
            return -1;
        }
    }

    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    void keep(const std::exception& error) const {
        if (!failed_) {
            failed_ = true;
            error_text_ = error.what();
        }
    }

    byte_source& stream_;
    std::int64_t start_;
    mutable bool failed_ = false;
    mutable std::string error_text_;
};

// A BMP's header is checked before Qt's reader sees it. A picture with more pixels than the
// largest the editor shows is refused before anything of its size is allocated. Qt's reader
// fills the rows a cut-off BMP lacks with black and calls it loaded; a bitmap whose
// uncompressed rows reach beyond the stream's end is refused instead, as a stream that ends
// early. Compressed and older forms are left to the reader, whose allocation limit stops a
// picture above the largest.
void check_bitmap_header(byte_source& stream) {
    const auto header = read_bmp_header(stream);
    if (!header) {
        return;
    }
    if (exceeds_largest_picture(header->width, header->height)) {
        throw image_error("The bitmap is larger than the largest picture the editor shows");
    }
    if (rows_end_early(*header, stream.size() - stream.position())) {
        throw io_error("Read beyond end of file: the bitmap's pixel rows end early");
    }
}

}  // namespace

void use_editor_picture_limit() {
    QImageReader::setAllocationLimit(qt_allocation_limit_mb);
}

void TBitmap::LoadFromStream(byte_source& stream) {
    check_bitmap_header(stream);
    if (const auto header = read_bmp_header(stream);
        header && reads_in_bands(*header, largest_true_colour_pixels)) {
        const QSize picture(
            static_cast<int>(header->width),
            static_cast<int>(header->height < 0 ? -header->height : header->height));
        image_ = read_bitmap_in_bands(stream, *header,
                                      held_reduction(picture, largest_true_colour_pixels));
        return;
    }
    use_editor_picture_limit();
    stream_device device(stream);
    QImageReader reader(&device, "BMP");
    // Only a BMP is a bitmap, whatever the stream's name says.
    reader.setDecideFormatFromContent(false);
    reader.setAutoDetectImageFormat(false);
    QImage loaded;
    const bool read = reader.read(&loaded);
    device.raise_kept_error();
    if (!read || loaded.isNull()) {
        throw image_error("Bitmap image is not valid");
    }
    image_ = std::move(loaded);
}

void TBitmap::LoadFromFile(const std::string& path) {
    byte_file file;
    if (!file.open_for_reading(path)) {
        throw io_error("Cannot open file \"" + path + "\"");
    }
    file_source stream(file);
    LoadFromStream(stream);
}
