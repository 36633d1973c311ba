// hmktool's PNG and BMP writer: Qt's image classes, in a module of their own that hmktool
// loads only when a picture is to be written in one of those formats. Loading Qt costs a
// start many times longer than converting a map picture, which a PPM never pays.
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>
#include <algorithm>
#include <cstring>

#include "tool/qt_picture_writer.h"

namespace {

void put_error(const QString& text, char* error, std::size_t error_size) {
    const QByteArray bytes = text.toLocal8Bit();
    const std::size_t length = std::min<std::size_t>(bytes.size(), error_size - 1);
    std::memcpy(error, bytes.constData(), length);
    error[length] = '\0';
}

}  // namespace

extern "C" __attribute__((visibility("default"))) bool hmktool_write_qt_picture(
    const std::uint8_t* bmp, std::size_t bmp_size, const char* path, const char* format,
    char* error, std::size_t error_size) {
    QImage picture;
    if (!picture.loadFromData(bmp, static_cast<int>(bmp_size), "BMP")) {
        put_error(QStringLiteral("the decoded picture cannot be read as a BMP"), error, error_size);
        return false;
    }
    // Written beside the target and moved over it once complete, as every save of the editor.
    QSaveFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::WriteOnly)) {
        put_error(file.errorString(), error, error_size);
        return false;
    }
    QImageWriter writer(&file, format);
    if (!writer.write(picture)) {
        put_error(writer.errorString(), error, error_size);
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        put_error(file.errorString(), error, error_size);
        return false;
    }
    return true;
}
