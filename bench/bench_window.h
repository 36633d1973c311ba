#pragma once

#include <QEvent>
#include <QObject>
#include <QTabWidget>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editor/map/map_overlay_layer.h"
#include "editor/state/interaction.h"
#include "editor/window/main_window.h"
#include "editor/window/window_bindings.h"

// No box may wait for an answer in a benchmark; none is expected with the default files, and
// any message is printed instead.
class no_boxes : public interaction {
  public:
    void show_message(const std::string& text) override {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
    void show_error(const std::string& text) override { show_message(text); }
    bool confirm(const std::string&) override { return false; }
    int choose(const std::string&, const std::vector<std::string>&) override { return -1; }
    save_all_answer ask_save_all(const std::string&) override { return save_all_answer::discard; }
    void run_open_dialog(file_dialog&) override {}
    void run_save_dialog(file_dialog&) override {}
    void report_error(const std::string& text) override { show_message(text); }
    bool open_with_desktop(const std::string&, const std::string&) override { return false; }
};

// Counts the paint events of the widget it watches.
struct paint_counter : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Paint;
        return false;
    }
};

// The map data overlay switched on as the user switches it, `paints` counting its paints.
inline void show_overlay_counting(TForm1& form, paint_counter& paints) {
    auto* overlay = form.findChild<map_overlay_layer*>();
    overlay->switch_action()->setChecked(true);
    overlay->installEventFilter(&paints);
}

// The offscreen platform, unless another is set; call before the application is made.
inline void use_offscreen_unless_set() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

// A folder of the run's own, removed when the run ends; empty when none could be made.
inline const std::string& run_folder() {
    struct folder {
        std::string path;
        folder() {
            char pattern[] = "/tmp/hmk-bench-state-XXXXXX";
            if (::mkdtemp(pattern) != nullptr) {
                path = pattern;
            }
        }
        ~folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const folder made;
    return made.path;
}

// A benchmark's edits and windows are no user's: the recovery files of its windows and the map
// window's settings file go to the run's own folder, never to the user's state and config
// folders.
inline void keep_user_files_apart() {
    if (!run_folder().empty()) {
        qputenv("XDG_STATE_HOME", QByteArray::fromStdString(run_folder()));
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(run_folder()));
    }
}

// The offscreen platform on a desktop screen of 1920 x 1080 at 96 dpi, unless another
// platform is set: the editor's window stands there as designed, where the platform's own
// 800 x 600 screen makes it scroll, and the map window has room for its whole map at twice
// the size. Call before the application is made.
inline void use_offscreen_desktop_unless_set() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || run_folder().empty()) {
        use_offscreen_unless_set();
        return;
    }
    const std::string config = run_folder() + "/screen.json";
    if (std::FILE* file = std::fopen(config.c_str(), "w")) {
        std::fputs(R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1920, )"
                   R"("height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})",
                   file);
        std::fclose(file);
        qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString("offscreen:configfile=" + config));
    } else {
        use_offscreen_unless_set();
    }
}

// The real window with the default data files, shown, started and on "Additional Settings";
// nothing when it cannot start.
inline std::unique_ptr<TForm1> window_on_sector_page() {
    keep_user_files_apart();
    auto form = build_editor_window(std::make_unique<no_boxes>(),
                                    launch_options{HMK_PROGRAM_DIR "hmktlx", {}});
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()) || !form->init()) {
        return nullptr;
    }
    form->PageControl1->setCurrentIndex(1);
    return form;
}
