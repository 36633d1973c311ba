// The map picture load as "Load Map" does it, on any file: the PCX bitmap decides by the
// content, converts a 256- or 16-colour PCX and hands everything else to the bitmap loader.
// Every failure is one of the exceptions the command turns into its error box; a picture it
// gives is never empty nor larger than the largest picture the editor shows.
#include <QImage>
#include <cstdint>
#include <cstdlib>
#include <exception>

#include "draw/pcx_bitmap.h"
#include "fuzz_file.h"
#include "lib/picture/picture_limits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    write_scratch_file(data, size);
    TPCXBitmap bitmap;
    try {
        bitmap.LoadFromFile(scratch_file());
    } catch (const std::exception&) {
        if (!bitmap.image().isNull()) {
            std::abort();
        }
        return 0;
    }
    const QImage& image = bitmap.image();
    if (image.isNull() || exceeds_largest_picture(image.width(), image.height())) {
        std::abort();
    }
    return 0;
}
