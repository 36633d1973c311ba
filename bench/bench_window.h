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

// The offscreen platform, unless another is set; call before the application is made.
inline void use_offscreen_unless_set() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

// A benchmark's edits are no user's: the recovery files of its windows go to a folder of the
// run's own, removed when the run ends, never to the user's state folder.
inline void keep_recovery_files_apart() {
    struct run_folder {
        std::string path;
        run_folder() {
            char pattern[] = "/tmp/hmk-bench-state-XXXXXX";
            if (::mkdtemp(pattern) != nullptr) {
                path = pattern;
                qputenv("XDG_STATE_HOME", QByteArray::fromStdString(path));
            }
        }
        ~run_folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const run_folder folder;
}

// The real window with the default data files, shown, started and on "Additional Settings";
// nothing when it cannot start.
inline std::unique_ptr<TForm1> window_on_sector_page() {
    keep_recovery_files_apart();
    auto form = build_editor_window(std::make_unique<no_boxes>(),
                                    launch_options{HMK_PROGRAM_DIR "hmktlx", {}});
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()) || !form->init()) {
        return nullptr;
    }
    form->PageControl1->setCurrentIndex(1);
    return form;
}
