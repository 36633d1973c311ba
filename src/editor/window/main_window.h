#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/form/basic_page_controls.h"
#include "editor/form/editor_parts.h"
#include "editor/form/sector_page_controls.h"
#include "editor/state/interaction.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class editor_document;
class map_view;

// The window's caption as the editor has always shown it.
inline constexpr const char* window_caption = "HMK Strategic Map Editor 1.1b";

// What the "Files" box shows while the defaults are in use.
inline constexpr const char* no_file_opened_text = "No file opened...";
inline constexpr const char* no_version_text = "No version information avaiable...";

// The editor's one window: it builds the controls, which keep their generated names, and binds
// them to the pages' logic and the commands, which it hands its parts.
class TForm1 : public QWidget {
    Q_OBJECT
  public:
    TForm1(std::unique_ptr<interaction> ui, launch_options launch);
    ~TForm1() override;

    interaction& ui() { return *ui_; }
    // The editor's data, owned by the window for as long as it lives.
    editor_document& document() { return *document_; }
    const editor_document& document() const { return *document_; }
    const launch_options& launch() const { return launch_; }
    // What the pages' logic and the commands work on.
    editor_parts parts();

    // The start-up sequence; runs once, after the window is first shown. False when a data
    // file is missing: the start-up message has been shown and the program must end.
    bool init();
    bool started() const { return started_; }

    // Run a handler through the one wrapper that reports I/O errors.
    void run(const std::function<void()>& handler);

    // What a close of the running editor asks first (false keeps the window open) and does
    // last; the window's bindings give them.
    void on_close(std::function<bool()> may_close, std::function<void()> closing);

    // Map area.
    map_view* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* Image3 = nullptr;
    QLabel* Label26 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;

    // Footer.
    QLabel* Label12 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* Label16 = nullptr;
    QPushButton* Button12 = nullptr;

    // Pages.
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    basic_page_controls basic;
    sector_page_controls sector_page;
    QPlainTextEdit* Memo1 = nullptr;

    // The "Files" box.
    QGroupBox* GroupBox1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button6 = nullptr;
    QPushButton* Button7 = nullptr;
    QPushButton* Button8 = nullptr;
    QPushButton* Button9 = nullptr;
    QPushButton* Button10 = nullptr;
    QPushButton* Button11 = nullptr;
    QPushButton* Button13 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;

    // The shared file dialogs; their file names hand paths from one command to another.
    file_dialog OpenDialog1;
    file_dialog SaveDialog1;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void build_map_area();
    void build_footer();
    void build_basic_page();
    void build_sector_page();
    void build_information_page();
    void build_files_box();
    void name_controls();

    std::unique_ptr<interaction> ui_;
    editor_document* document_;
    launch_options launch_;
    bool started_ = false;
    std::function<bool()> may_close_;
    std::function<void()> closing_;
};
