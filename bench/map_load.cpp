// In-process figures of the editor's map picture load: each picture named on the command
// line read from its file as "Load Map" reads it and stretched to the map area as the window
// shows it, beside the way the editor took before (the PCX converted into a whole BMP, the BMP
// read by Qt's bitmap reader, the whole picture stretched by Qt) and beside the reading alone.
//   hmk_map_load [benchmark flags] PICTURE.pcx...
#include <benchmark/benchmark.h>

#include <QImage>
#include <QImageReader>
#include <filesystem>
#include <string>

#include "draw/map_strips.h"
#include "draw/pcx_bitmap.h"
#include "lib/io/byte_file.h"
#include "lib/io/byte_source.h"
#include "lib/picture/pcx_decoder.h"

namespace {

const QSize map_area(473, 405);

QImage read_picture(const std::string& path) {
    TPCXBitmap bitmap;
    bitmap.LoadFromFile(path);
    return bitmap.image();
}

void load_and_stretch(benchmark::State& run, const std::string& path) {
    for (auto _ : run) {
        const QImage shown = stretched_map_picture(read_picture(path), map_area);
        benchmark::DoNotOptimize(shown.constBits());
    }
}

void load_only(benchmark::State& run, const std::string& path) {
    for (auto _ : run) {
        const QImage picture = read_picture(path);
        benchmark::DoNotOptimize(picture.constBits());
    }
}

void load_and_stretch_through_a_bmp(benchmark::State& run, const std::string& path) {
    for (auto _ : run) {
        byte_file file;
        file.open_for_reading(path);
        file_source input(file);
        const auto bmp = ConvertToBMP(input);
        QImage picture;
        picture.loadFromData(bmp->data(), static_cast<int>(bmp->size()), "BMP");
        const QImage shown =
            picture.scaled(map_area, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_RGB32);
        benchmark::DoNotOptimize(shown.constBits());
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    benchmark::Initialize(&argc, argv);
    QImageReader::setAllocationLimit(0);
    for (int i = 1; i < argc; ++i) {
        const std::string path = argv[i];
        const std::string name = std::filesystem::path(path).stem().string();
        benchmark::RegisterBenchmark(("map_load/" + name).c_str(), [path](benchmark::State& run) {
            load_and_stretch(run, path);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("map_read/" + name).c_str(), [path](benchmark::State& run) {
            load_only(run, path);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(
            ("map_load_through_bmp/" + name).c_str(),
            [path](benchmark::State& run) { load_and_stretch_through_a_bmp(run, path); })
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
