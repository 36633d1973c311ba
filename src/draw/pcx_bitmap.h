#pragma once

#include <QImage>
#include <optional>
#include <string>

#include "draw/bitmap.h"
#include "lib/picture/pcx_decoder.h"

// A bitmap that also reads the two PCX kinds the game's map pictures come in: a 256-colour or
// 16-colour PCX is decoded row by row straight into the picture (8-bit indices and the
// palette, the picture Qt's bitmap loader makes of the converted BMP); any other stream goes
// to the plain bitmap loader unchanged.
class TPCXBitmap : public TBitmap {
  public:
    // The PCX header is always read from the stream's beginning, wherever it stands. An error
    // of the conversion passes on to the caller, and the bitmap keeps its previous picture.
    // Nothing but the picture itself is held: no BMP of the whole picture is made on the way.
    void LoadFromStream(byte_source& stream) override;

    // The BMP for a supported PCX, or nothing for any other stream.
    std::optional<memory_stream> ConvertToBMP(byte_source& stream);

    TPCXHeader FHeader;
    bool FIs256Color = false;
};

// A picture file read by the reader its extension names, in either letter case: "PCX" by the
// PCX bitmap, "BMP" by the plain one. Any other extension raises image_error.
QImage LoadPictureFromFile(const std::string& path);
