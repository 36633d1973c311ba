#pragma once

#include <memory>

#include "programs/hmktool/tool_command.h"

// hmktool convert PICTURE OUT: a 256- or 16-colour PCX, decoded by the editor's decoder,
// written as OUT. OUT's extension chooses the format: .ppm as netpbm's pcxtoppm writes it,
// .png or .bmp through Qt's image classes; "-" writes the PPM to standard output.
std::unique_ptr<tool_command> make_convert_command();
