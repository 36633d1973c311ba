/*
 * Answers the editor's questions from queues filled beforehand and logs each call in order, so
 * that a test runs without a user and can check what was asked. Each question takes the front
 * answer of its own queue. A question with no answer left records a test failure and gets a
 * fallback, so the test goes on instead of waiting.
 */
#include "support/scripted_interaction.h"

#include <gtest/gtest.h>

// Picks only the show_message texts out of the log, in the order shown; errors and reports are
// left out.
std::vector<std::string> scripted_interaction::messages() const {
    std::vector<std::string> texts;
    for (const auto& item : log_) {
        if (item.what == kind::message) {
            texts.push_back(item.text);
        }
    }
    return texts;
}

void scripted_interaction::show_message(const std::string& text) {
    log_.push_back({kind::message, text});
}

void scripted_interaction::show_error(const std::string& text) {
    log_.push_back({kind::error, text});
}

bool scripted_interaction::confirm(const std::string& text) {
    // Logged before the queue is looked at, so an unexpected question also appears in the log.
    log_.push_back({kind::confirm, text});
    if (confirms_.empty()) {
        ADD_FAILURE() << "unexpected confirmation: " << text;
        return false;
    }
    const bool ok = confirms_.front();
    confirms_.pop_front();
    return ok;
}

save_all_answer scripted_interaction::ask_save_all(const std::string& text) {
    log_.push_back({kind::save_all_question, text});
    if (save_all_answers_.empty()) {
        ADD_FAILURE() << "unexpected save-all question: " << text;
        return save_all_answer::cancel;
    }
    const save_all_answer answer = save_all_answers_.front();
    save_all_answers_.pop_front();
    return answer;
}

// The options offered are neither logged nor compared with the answer, which is returned as
// queued.
int scripted_interaction::choose(const std::string& text, const std::vector<std::string>&) {
    log_.push_back({kind::choice, text});
    if (choices_.empty()) {
        ADD_FAILURE() << "unexpected question: " << text;
        return -1;
    }
    const int answer = choices_.front();
    choices_.pop_front();
    return answer;
}

namespace {

// An empty answer is used up but leaves file_name as the caller set it; any other answer replaces
// it. With no answer queued the dialog is left untouched.
void answer_dialog(std::deque<std::string>& answers, file_dialog& dialog, const char* what) {
    if (answers.empty()) {
        ADD_FAILURE() << "unexpected " << what << " dialog, filter " << dialog.filter;
        return;
    }
    if (!answers.front().empty()) {
        dialog.file_name = answers.front();
    }
    answers.pop_front();
}

}  // namespace

void scripted_interaction::run_open_dialog(file_dialog& dialog) {
    log_.push_back({kind::open_dialog, dialog.filter});
    // Recorded before the answer is filled in, so it shows the dialog as the editor opened it.
    dialogs_.push_back(dialog);
    answer_dialog(opens_, dialog, "open");
}

void scripted_interaction::run_save_dialog(file_dialog& dialog) {
    log_.push_back({kind::save_dialog, dialog.filter});
    dialogs_.push_back(dialog);
    answer_dialog(saves_, dialog, "save");
}

void scripted_interaction::report_error(const std::string& text) {
    log_.push_back({kind::report, text});
}

bool scripted_interaction::open_with_desktop(const std::string& target,
                                             const std::string& working_dir) {
    // A working folder is put before the target with a bar: "/a" and "b.txt" are logged as
    // "/a|b.txt". The result is the preset desktop_opens_, whatever the target.
    log_.push_back({kind::desktop, working_dir.empty() ? target : working_dir + "|" + target});
    return desktop_opens_;
}
