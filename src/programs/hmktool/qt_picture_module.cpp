// convert's PNG and BMP writer in hmktool's Qt module: Qt's image classes, loaded only when a
// picture is to be written in one of those formats, a cost a PPM never pays.
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

#include "draw/bitmap.h"
#include "programs/hmktool/qt_module.h"
#include "programs/hmktool/qt_module_error.h"
#include "programs/hmktool/replacing_device.h"

namespace {

void put_error(const QString& text, char* error, std::size_t error_size) {
    put_module_error(text.toLocal8Bit().toStdString(), error, error_size);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) bool hmktool_write_qt_picture(
    const std::uint8_t* bmp, std::size_t bmp_size, const char* path, const char* format,
    char* error, std::size_t error_size) {
    use_editor_picture_limit();
    QImage picture;
    if (!picture.loadFromData(bmp, static_cast<int>(bmp_size), "BMP")) {
        put_error(QStringLiteral("the decoded picture cannot be read as a BMP"), error, error_size);
        return false;
    }
    // Through the one saver of every output, as every save of the editor.
    replacing_device file;
    if (!file.open_target(path)) {
        put_module_error(file.error_text(), error, error_size);
        return false;
    }
    QImageWriter writer(&file, format);
    if (!writer.write(picture)) {
        if (file.error_text().empty()) {
            put_error(writer.errorString(), error, error_size);
        } else {
            put_module_error(file.error_text(), error, error_size);
        }
        return false;
    }
    if (!file.commit()) {
        put_module_error(file.error_text(), error, error_size);
        return false;
    }
    return true;
}
