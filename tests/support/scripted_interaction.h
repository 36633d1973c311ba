#pragma once

#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "editor/state/interaction.h"

// A stand-in for the window's boxes and dialogs: it records every interaction in order and
// answers confirmations and file dialogs from queues. An interaction that finds no queued
// answer fails the test (and is answered with Cancel).
class scripted_interaction : public interaction {
  public:
    enum class kind {
        message,
        error,
        confirm,
        open_dialog,
        save_dialog,
        report,
        desktop,
        save_all_question,
        choice
    };
    struct entry {
        kind what;
        std::string text;  // the message, the dialog's filter, or the desktop target
        bool operator==(const entry&) const = default;
        // How a failed expectation shows an entry.
        friend void PrintTo(const entry& e, std::ostream* out) {
            *out << "{kind " << static_cast<int>(e.what) << ", \"" << e.text << "\"}";
        }
    };

    // Queue answers: OK/Cancel for the next confirmation; Save All, Discard or Cancel for the
    // next save-all question; a path, or "" for Cancel, for the next file dialog.
    void answer_confirm(bool ok) { confirms_.push_back(ok); }
    void answer_save_all(save_all_answer answer) { save_all_answers_.push_back(answer); }
    void answer_open(const std::string& path) { opens_.push_back(path); }
    // The index of the choice to take at the next question with choices; -1 cancels it.
    void answer_choice(int index) { choices_.push_back(index); }
    void answer_save(const std::string& path) { saves_.push_back(path); }

    const std::vector<entry>& log() const { return log_; }
    void clear_log() { log_.clear(); }
    // The texts of all plain message boxes, in order.
    std::vector<std::string> messages() const;
    // From now on the desktop opens nothing (no browser, no mail program).
    void refuse_desktop() { desktop_opens_ = false; }
    // Every file dialog run, as it stood when it was run: filter, title and folder.
    const std::vector<file_dialog>& dialogs() const { return dialogs_; }

    bool answers_left() const {
        return !confirms_.empty() || !save_all_answers_.empty() || !opens_.empty() ||
               !saves_.empty() || !choices_.empty();
    }

    void show_message(const std::string& text) override;
    void show_error(const std::string& text) override;
    bool confirm(const std::string& text) override;
    save_all_answer ask_save_all(const std::string& text) override;
    int choose(const std::string& text, const std::vector<std::string>& choices) override;
    void run_open_dialog(file_dialog& dialog) override;
    void run_save_dialog(file_dialog& dialog) override;
    void report_error(const std::string& text) override;
    bool open_with_desktop(const std::string& target, const std::string& working_dir) override;

  private:
    std::vector<entry> log_;
    std::deque<bool> confirms_;
    std::deque<save_all_answer> save_all_answers_;
    std::deque<std::string> opens_;
    std::deque<std::string> saves_;
    std::deque<int> choices_;
    std::vector<file_dialog> dialogs_;
    bool desktop_opens_ = true;
};
