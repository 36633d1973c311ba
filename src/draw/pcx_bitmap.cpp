#include "draw/pcx_bitmap.h"

#include "lib/picture/image_error.h"
#include "lib/text/text_helpers.h"

void TPCXBitmap::LoadFromStream(byte_source& stream) {
    if (auto bmp = ConvertToBMP(stream)) {
        memory_source converted(bmp->bytes());
        TBitmap::LoadFromStream(converted);
        return;
    }
    stream.seek(0);
    TBitmap::LoadFromStream(stream);
}

std::optional<memory_stream> TPCXBitmap::ConvertToBMP(byte_source& stream) {
    auto bmp = ::ConvertToBMP(stream, FHeader);
    FIs256Color = Is256ColorPCX(FHeader);
    return bmp;
}

QImage LoadPictureFromFile(const std::string& path) {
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
