// render's drawing in hmktool's Qt module: the picture read through the editor's picture
// classes and painted with the overlay the window draws, on Qt's offscreen platform.
#include <QPainter>
#include <exception>
#include <string>

#include "draw/bitmap.h"
#include "draw/map_overlay.h"
#include "draw/map_strips.h"
#include "draw/overlay_legend.h"
#include "draw/pcx_bitmap.h"
#include "lib/grid/sector_grid.h"
#include "lib/io/hmk_error.h"
#include "programs/hmktool/offscreen_gui.h"
#include "programs/hmktool/qt_module.h"
#include "programs/hmktool/qt_module_error.h"
#include "programs/hmktool/replacing_device.h"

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

// The map area as the window shows it, with the overlay's legend below.
QImage render_map(const QImage& picture, const sector_table& sectors,
                  const sector_table& reference) {
    const QRect map_area(0, 0, map_image_width, map_image_height);
    const int legend_height = overlay_legend_height(map_area.width());
    QImage image(map_area.width(), map_area.height() + legend_height, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.drawImage(map_area.topLeft(), stretched_map_picture(picture, map_area.size()));
    paint_map_overlay(painter, map_area, sectors, reference, {});
    // The strips lie over the map image in the window, and so over its overlay.
    painter.drawImage(0, 0, column_number_strip());
    painter.drawImage(0, 0, row_letter_strip());
    paint_overlay_legend(painter, QRect(0, map_area.bottom() + 1, map_area.width(), legend_height));
    return image;
}

void save_png(const QImage& image, const std::string& path) {
    replacing_device file;
    if (!file.open_target(path) || !image.save(&file, "PNG") || !file.commit()) {
        const std::string reason = file.error_text().empty() ? "" : " (" + file.error_text() + ")";
        throw hmk_error(path + ": cannot be written" + reason);
    }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) bool hmktool_render_map(
    const render_request* request, char* error, std::size_t error_size) {
    try {
        offscreen_gui gui;
        use_editor_picture_limit();
        const QImage picture = load_picture(request->chosen_picture, request->default_picture);
        save_png(render_map(picture, *request->sectors, *request->reference), request->output);
        return true;
    } catch (const std::exception& failure) {
        put_module_error(failure.what(), error, error_size);
        return false;
    }
}
