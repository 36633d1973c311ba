#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "editor/state/interaction.h"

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
