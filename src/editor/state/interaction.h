#pragma once

#include <string>
#include <vector>

// A file dialog as the commands see it: a filter and a file name. The file name doubles as
// the hand-over slot between commands: a caller puts a path there and runs a command without
// a sender, which then opens that path instead of running the dialog.
struct file_dialog {
    std::string file_name;
    std::string filter;
    // What the dialog opens or saves, and the folder it starts in; see run_file_dialog.
    std::string title;
    std::string folder;
};

// A dialog's file name only hands a path to the command running: the saves, the map data
// open and the picture load empty it with this guard when they end, so that an I/O error that
// ends one early empties it too.
class emptied_on_exit {
  public:
    explicit emptied_on_exit(file_dialog& dialog) : dialog_(dialog) {}
    ~emptied_on_exit() { dialog_.file_name.clear(); }
    emptied_on_exit(const emptied_on_exit&) = delete;
    emptied_on_exit& operator=(const emptied_on_exit&) = delete;

  private:
    file_dialog& dialog_;
};

// The answers to a question whether to save all before going on.
enum class save_all_answer { save_all, discard, cancel };

// Every modal interaction of the editor. The window uses message boxes, file dialogs and the
// desktop; tests use a scripted double.
class interaction {
  public:
    virtual ~interaction() = default;

    // A plain box with one OK button.
    virtual void show_message(const std::string& text) = 0;
    // A box with the error icon and one OK button.
    virtual void show_error(const std::string& text) = 0;
    // A box with the warning icon and the buttons OK and Cancel; true for OK.
    virtual bool confirm(const std::string& text) = 0;
    // A box with the warning icon and the buttons Save All, Discard and Cancel.
    virtual save_all_answer ask_save_all(const std::string& text) = 0;
    // A question with a button for each choice and Cancel: the index of the choice taken, or
    // -1 for Cancel.
    virtual int choose(const std::string& text, const std::vector<std::string>& choices) = 0;
    // Run a dialog on the given object. A confirmed dialog leaves the chosen path in
    // file_name; a cancelled one leaves file_name as it was.
    virtual void run_open_dialog(file_dialog& dialog) = 0;
    virtual void run_save_dialog(file_dialog& dialog) = 0;
    // The general error report for a failed read, write, move or close.
    virtual void report_error(const std::string& text) = 0;
    // Open a document, web or mail address with the desktop's default program. False when no
    // program took it; the caller tells the user.
    virtual bool open_with_desktop(const std::string& target, const std::string& working_dir) = 0;
};
