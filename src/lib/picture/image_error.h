#pragma once

#include <stdexcept>
#include <string>

// A picture that cannot be shown: a PCX header no real picture has, or a stream the bitmap
// loader does not accept. The map picture load turns it into its one error box.
class image_error : public std::runtime_error {
  public:
    explicit image_error(const std::string& text) : std::runtime_error(text) {}
};
