#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/declarations.h"
#include "support/scripted_interaction.h"
#include "ui/main_window.h"

// The real window, built for a program whose data files lie in program_dir, with the scripted
// interaction in place of boxes and dialogs. The editor state starts fresh.
struct test_window {
    explicit test_window(const std::string& program_dir, std::vector<std::string> arguments = {}) {
        state = editor_state{};
        auto script = std::make_unique<scripted_interaction>();
        ui = script.get();
        form = std::make_unique<TForm1>(
            std::move(script), launch_options{program_dir + "hmktlx", std::move(arguments)});
    }
    scripted_interaction* ui;
    std::unique_ptr<TForm1> form;
};
