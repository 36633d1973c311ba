#pragma once

#include <QImage>
#include <string>
#include <utility>

#include "lib/io/byte_source.h"

// Lets Qt's image reader take pictures up to the largest the editor shows (its own limit is
// smaller). Every reader of pictures through Qt calls it first.
void use_editor_picture_limit();

// The plain bitmap: a BMP read from a stream into a picture the window can draw. It is the
// base the PCX bitmap builds on, and what the default map is loaded with.
class TBitmap {
  public:
    TBitmap() = default;
    virtual ~TBitmap() = default;
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    // Reads a BMP from the stream's current position on. Anything that is not a BMP raises
    // image_error, a failed read io_error; either way the bitmap keeps its previous picture.
    // A true-colour picture of more pixels than largest_true_colour_pixels is held reduced by
    // blocks to at most that many (bitmap_bands.h), never whole at 32 bits.
    virtual void LoadFromStream(byte_source& stream);
    // Opens the file for reading (only a regular file: nothing can block on a FIFO or a
    // device) and loads it through LoadFromStream.
    void LoadFromFile(const std::string& path);

    const QImage& image() const { return image_; }

  protected:
    // A picture a kind of bitmap read itself, taken as the base's loader would take it.
    void set_image(QImage image) { image_ = std::move(image); }

  private:
    QImage image_;
};
