#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "support/program_files.h"
#include "support/test_window.h"

// The running editor in a real, active window, so that the keyboard focus is real too: the
// minimal data files with every mine at A1, start-up done and its messages cleared.
class active_window : public ::testing::Test {
  protected:
    void SetUp() override {
        write_minimal_program_files(dir);
        place_mines_at_a1(dir);
        window = std::make_unique<test_window>(dir.prefix());
        form().show();
        ASSERT_TRUE(form().init());
        form().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
        ui().clear_log();
    }
    TForm1& form() { return *window->form; }
    scripted_interaction& ui() { return *window->ui; }

    temp_dir dir;
    std::unique_ptr<test_window> window;
};
