#pragma once

#include <QString>
#include <QStringList>

#include "editor/state/interaction.h"

class QWidget;

// Message boxes, file dialogs and the desktop, for the window.
class qt_interaction : public interaction {
  public:
    explicit qt_interaction(QWidget* owner = nullptr) : owner_(owner) {}
    void set_owner(QWidget* owner) { owner_ = owner; }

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
    QWidget* owner_;
};

// A filter as the commands write it, "description|pattern", as a Qt name filter. The pattern
// is matched in both letter cases, as on the system the game runs on.
QString qt_name_filter(const std::string& filter);
// The filters a file dialog offers: the command's own, then every file.
QStringList qt_name_filters(const std::string& filter);
