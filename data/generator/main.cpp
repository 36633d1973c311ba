// Makes the default data files that lie beside the editor from the readable sources in the
// data folder: tlx_add.dat, tlx_basic.dat, tlx_mine.dat, tlx_patch.dat, tlx_upatch.dat,
// tlx_map.bmp and readme.htm. The same sources always give the same bytes.
//
// Usage: hmk_make_defaults SOURCE_FOLDER OUTPUT_FOLDER

#include <QBuffer>
#include <QGuiApplication>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "default_files.h"
#include "lib/io/data_files.h"
#include "lib/io/hmk_error.h"
#include "map_picture.h"
#include "source_text.h"
#include "world.h"

namespace {

// The game reads its sector data from this file once the patch is applied; the editor tells
// a patched executable by it. The unpatch payload carries another name there, so that an
// executable saved with it no longer counts as patched.
constexpr const char* patched_name = "map.bin";
constexpr const char* unpatched_name = "map.dat";

// Writes beside the target and moves the file into place, so a failed run never leaves a
// half-written data file that the build would take for a finished one.
void write_file(const std::filesystem::path& target, const bytes& content) {
    const auto temporary = std::filesystem::path(target).concat(".part");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(content.data()),
                  static_cast<std::streamsize>(content.size()));
        if (!out.flush()) {
            throw hmk_error(temporary.string() + ": cannot be written");
        }
    }
    std::filesystem::rename(temporary, target);
}

bytes bmp_bytes(const QImage& picture) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "BMP")) {
        throw hmk_error("the map picture cannot be turned into a bitmap");
    }
    return bytes(data.begin(), data.end());
}

bytes file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw source_error(path.string() + ": cannot be read");
    }
    return bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE_FOLDER OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    // Only the picture's font needs the GUI, and never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int qt_argc = 1;
    QGuiApplication application(qt_argc, argv);
    const std::filesystem::path sources = argv[1];
    const std::filesystem::path output = argv[2];
    try {
        const world w = read_world(sources);
        std::filesystem::create_directories(output);
        write_default_map_data(w, (output / map_defaults_name).string());
        write_file(output / enemy_defaults_name, enemy_defaults_bytes(w));
        write_file(output / mine_defaults_name, mine_defaults_bytes(w));
        write_file(output / patch_payload_name, payload_bytes(patched_name));
        write_file(output / unpatch_payload_name, payload_bytes(unpatched_name));
        write_file(output / default_picture_name, bmp_bytes(draw_map_picture(w)));
        write_file(output / "readme.htm", file_bytes(sources / "readme.htm"));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "hmk_make_defaults: %s\n", error.what());
        return 1;
    }
    return 0;
}
