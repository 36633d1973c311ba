/*
 * Draws a map data file over a picture and saves the result as a PNG. run() reads the map and its
 * reference first, then sets up Qt's drawing, loads the picture, paints it in render_map() and
 * saves it. Each stage ends the command by an exception, so the output file is opened only once a
 * whole image exists.
 */
#include "tool/render_command.h"

#include <CLI/CLI.hpp>
#include <QPainter>
#include <QSaveFile>
#include <exception>

#include "core/sector_grid.h"
#include "image/pcx_bitmap.h"
#include "overlay/map_overlay.h"
#include "overlay/map_strips.h"
#include "overlay/overlay_legend.h"
#include "tool/map_file.h"
#include "tool/offscreen_gui.h"

namespace {

// The picture as "Load Map" reads a chosen file, or the default bitmap as "Default Map" does.
QImage load_picture(const std::string& chosen) {
    // One handler serves both loaders, so a failure in either is reported with the name of the
    // file that was tried.
    try {
        if (chosen.empty()) {
            return LoadPictureFromFile(program_folder() + "tlx_map.bmp");
        }
        TPCXBitmap bitmap;
        bitmap.LoadFromFile(chosen);
        return bitmap.image();
    } catch (const std::exception& error) {
        const std::string name = chosen.empty() ? program_folder() + "tlx_map.bmp" : chosen;
        throw tool_error(name + ": not a picture the editor can show (" + error.what() + ")");
    }
}

void save_png(const QImage& image, const std::string& path) {
    QSaveFile file(QString::fromLocal8Bit(path.c_str()));
    // The order counts: each step runs only if the one before it succeeded. When the encoding
    // fails, commit() is not reached and QSaveFile drops its temporary file, leaving an old PNG as
    // it was.
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
        throw tool_error(path + ": cannot be written");
    }
}

}  // namespace

// Paints from back to front, each layer covering the one before: picture, overlay, strips. The
// legend has its own band below the map.
QImage render_map(const QImage& picture, const sector_table& sectors,
                  const sector_table& reference) {
    const QRect map_area(0, 0, map_image_width, map_image_height);
    const int legend_height = overlay_legend_height(map_area.width());
    QImage image(map_area.width(), map_area.height() + legend_height, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so whatever no layer paints would be noise without
    // this.
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.drawImage(map_area.topLeft(), stretched_map_picture(picture, map_area.size()));
    paint_map_overlay(painter, map_area, sectors, reference, {});
    // The strips lie over the map image in the window, and so over its overlay.
    painter.drawImage(0, 0, column_number_strip());
    painter.drawImage(0, 0, row_letter_strip());
    // QRect's bottom() is the last row inside it: for a map 405 high it is 404, so the legend
    // starts at row 405, just below the map.
    paint_overlay_legend(painter, QRect(0, map_area.bottom() + 1, map_area.width(), legend_height));
    return image;
}

CLI::App* render_command::add_to(CLI::App& program) {
    CLI::App* command = program.add_subcommand(
        "render",
        "Draw a map data file over the map picture as a PNG: the editor's 473 x 405 map area "
        "with its strips, each sector's type, the ways to its neighbours by kind and the "
        "disagreeing ways marked, and the legend below. Needs no display.");
    add_map_options(*command, file_, reference_);
    command->add_option("-o,--output", output_, "The PNG to write")->required();
    command->add_option("--picture", picture_,
                        "The map picture, a PCX or BMP (default: tlx_map.bmp beside hmktool)");
    return command;
}

int render_command::run() {
    const sector_table sectors = read_map_file(file_);
    const sector_table reference = read_reference_map(reference_);
    // Made before any picture is loaded or painted, and kept to the end of the function because
    // the line below still draws. A map that cannot be read has already ended the command by then.
    offscreen_gui gui;
    save_png(render_map(load_picture(picture_), sectors, reference), output_);
    return exit_done;
}

std::unique_ptr<tool_command> make_render_command() {
    return std::make_unique<render_command>();
}
