#pragma once

#include <string>

#include "lib/io/hmk_error.h"

// A picture that cannot be shown: a PCX header no real picture has, or a stream the bitmap
// loader does not accept. The map picture load turns it into its one error box.
class image_error : public hmk_error {
  public:
    explicit image_error(const std::string& text) : hmk_error(text) {}
};
