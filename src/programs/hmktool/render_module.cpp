// render's drawing in hmktool's Qt module: the picture read through the editor's picture
// classes and painted with the overlay the window draws, on Qt's offscreen platform.
#include <QBuffer>
#include <QByteArray>
#include <QPainter>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "draw/bitmap.h"
#include "draw/changed_marks.h"
#include "draw/map_overlay.h"
#include "draw/map_strips.h"
#include "draw/overlay_legend.h"
#include "draw/pcx_bitmap.h"
#include "draw/picture_legend.h"
#include "lib/grid/sector_grid.h"
#include "lib/io/hmk_error.h"
#include "lib/map/map_differences.h"
#include "programs/hmktool/offscreen_gui.h"
#include "programs/hmktool/qt_module.h"
#include "programs/hmktool/qt_module_error.h"
#include "programs/hmktool/replacing_device.h"
#include "programs/hmktool/tool_files.h"

namespace {

// The picture as "Load Map" reads a chosen file, or the default bitmap as "Default Map" does.
QImage load_picture(const std::string& chosen, const std::string& default_picture) {
    try {
        if (chosen.empty()) {
            return LoadPictureFromFile(default_picture);
        }
        TPCXBitmap bitmap;
        bitmap.LoadFromFile(chosen);
        return bitmap.image();
    } catch (const std::exception& error) {
        const std::string& name = chosen.empty() ? default_picture : chosen;
        throw hmk_error(name + ": not a picture the editor can show (" + error.what() + ")");
    }
}

// The map area as the window shows it, with the legend of what it shows below. Everything is
// drawn at the scale, as on a screen of that pixel ratio: lines, marks, tags and letters at
// the scaled size, and the picture stretched once from its own pixels, so nothing is blown up
// from a smaller drawing.
QImage render_map(const QImage& picture, const render_request& request) {
    const sector_table& sectors = *request.sectors;
    const QRect map_area(0, 0, map_image_width, map_image_height);
    const std::vector<int> changed = changed_sectors(*request.changed_from, sectors);
    const auto legend = picture_legend(sectors, *request.reference, !changed.empty());
    const int legend_height = overlay_legend_height(map_area.width(), legend);
    const int scale = request.scale;
    QImage image(QSize(map_area.width(), map_area.height() + legend_height) * scale,
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::black);
    QPainter painter(&image);
    QImage stretched = stretched_map_picture(picture, map_area.size() * scale);
    stretched.setDevicePixelRatio(scale);
    painter.drawImage(map_area.topLeft(), stretched);
    paint_changed_sectors(painter, map_area, changed);
    paint_map_overlay(painter, map_area, sectors, *request.reference, {});
    // The strips lie over the map image in the window, and so over its overlay.
    painter.drawImage(0, 0, column_number_strip(scale));
    painter.drawImage(0, 0, row_letter_strip(scale));
    paint_overlay_legend(painter, QRect(0, map_area.bottom() + 1, map_area.width(), legend_height),
                         legend);
    return image;
}

void write_to_standard_output(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format)) {
        throw hmk_error("the picture cannot be encoded as " + std::string(format));
    }
    // Written whole here, so that a failed write is met with the system's reason.
    errno = 0;
    if (std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout) !=
            static_cast<std::size_t>(bytes.size()) ||
        std::fflush(stdout) != 0) {
        throw hmk_error(std::string("cannot write the picture to standard output: ") +
                        std::strerror(errno != 0 ? errno : EIO));
    }
}

void save_picture(const QImage& image, const std::string& path, const char* format) {
    replacing_device file;
    if (!file.open_target(path) || !image.save(&file, format) || !file.commit()) {
        throw hmk_error(path + ": " +
                        (file.error_text().empty() ? "cannot be written" : file.error_text()));
    }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) bool hmktool_render_map(
    const render_request* request, char* error, std::size_t error_size) {
    try {
        offscreen_gui gui;
        use_editor_picture_limit();
        const QImage picture = load_picture(request->chosen_picture, request->default_picture);
        const QImage image = render_map(picture, *request);
        if (request->output == standard_output_name) {
            write_to_standard_output(image, request->format);
        } else {
            save_picture(image, request->output, request->format);
        }
        return true;
    } catch (const std::exception& failure) {
        put_module_error(failure.what(), error, error_size);
        return false;
    }
}
