// convert's PNG and BMP writer in hmktool's Qt module: Qt's image classes, loaded only when a
// picture is to be written in one of those formats, a cost a PPM never pays.
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

#include "programs/hmktool/qt_module.h"
#include "programs/hmktool/qt_module_error.h"

namespace {

void put_error(const QString& text, char* error, std::size_t error_size) {
    put_module_error(text.toLocal8Bit().toStdString(), error, error_size);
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
