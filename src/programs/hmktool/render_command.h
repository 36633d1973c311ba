#pragma once

#include <memory>
#include <string>

#include "programs/hmktool/tool_command.h"

// `hmktool render MAP.BIN -o OUT.png`: the map area as the editor shows it (the picture
// stretched to 473 × 405 under the column and row strips) with the map data overlay drawn
// over the picture, the sectors changed from the default map (or --changed-from) framed, and
// a legend of what the picture shows below; --scale N draws it all N times as large. The picture is
// tlx_map.bmp beside the program unless --picture names one, which is read as "Load Map" reads it
// (a 256- or 16-colour PCX, or a BMP, whatever its name). The drawing is done by hmktool's Qt
// module.
class render_command : public tool_command {
  public:
    CLI::App* add_to(CLI::App& program) override;
    int run() override;

  private:
    std::string file_;
    std::string output_;
    bool force_ = false;
    std::string picture_;
    std::string reference_;
    std::string changed_from_;
    int scale_ = 1;
};

std::unique_ptr<tool_command> make_render_command();
