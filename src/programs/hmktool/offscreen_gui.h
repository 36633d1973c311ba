#pragma once

#include <memory>

class QGuiApplication;

// Qt paints text only once a QGuiApplication exists. hmktool creates one on the offscreen
// platform (unless the caller chose a platform), never on a window system, so it runs where
// no display exists. Qt's own warnings (such as a missing runtime folder) are not hmktool's
// findings and stay off standard error; its critical errors still show.
class offscreen_gui {
  public:
    offscreen_gui();
    ~offscreen_gui();
    offscreen_gui(const offscreen_gui&) = delete;
    offscreen_gui& operator=(const offscreen_gui&) = delete;

  private:
    int argc_ = 1;
    char name_[8] = "hmktool";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> application_;
};
