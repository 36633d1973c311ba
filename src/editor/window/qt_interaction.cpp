/*
 * Shows the editor's messages, questions and file dialogs with Qt widgets and turns the answers
 * back into plain values. Messages, errors and the OK/Cancel question share one message box
 * routine, while the questions with more buttons build their own box. Both file dialogs run the
 * same chooser, and the caller's file_dialog is written only when a name was chosen, so cancelling
 * leaves its file_name as it was. Each box or dialog runs modally, so the calling code waits for
 * the answer.
 */
#include "editor/window/qt_interaction.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <algorithm>
#include <vector>

#include "editor/form/qt_text.h"

namespace {

// Message texts break their lines with a carriage return alone.
QString box_text(const std::string& text) {
    // The order matters: "a\r\nb" first becomes "a\n\nb", and the second replacement then brings
    // it down to one break. A doubled "\r\r" shrinks to one break in the same way.
    QString shown = to_qt(text);
    shown.replace(u'\r', u'\n');
    shown.replace(QStringLiteral("\n\n"), QStringLiteral("\n"));
    return shown;
}

int show_box(QWidget* owner, QMessageBox::Icon icon, const std::string& text,
             QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, QApplication::applicationName(), box_text(text), buttons, owner);
    // A path or an address in a message can be copied from it.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    return box.exec();
}

QString run_dialog(QWidget* owner, file_dialog& dialog, QFileDialog::AcceptMode mode) {
    QFileDialog chooser(owner);
    chooser.setAcceptMode(mode);
    // Neither a check that a typed name exists nor a question before overwriting.
    chooser.setFileMode(QFileDialog::AnyFile);
    chooser.setOption(QFileDialog::DontConfirmOverwrite);
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setNameFilters(qt_name_filters(dialog.filter));
    chooser.setWindowTitle(to_qt(dialog.title));
    if (!dialog.folder.empty()) {
        chooser.setDirectory(path_to_qt(dialog.folder));
    }
    if (!dialog.file_name.empty()) {
        chooser.selectFile(path_to_qt(dialog.file_name));
    }
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) {
        // An empty name stands for a cancelled dialog; take_choice relies on this to leave the
        // caller's data alone.
        return {};
    }
    return chooser.selectedFiles().first();
}

void take_choice(file_dialog& dialog, const QString& chosen) {
    if (!chosen.isEmpty()) {
        // Qt gives paths with forward slashes; they become the platform's own separators before
        // the path is stored.
        dialog.file_name = path_from_qt(QDir::toNativeSeparators(chosen));
    }
}

}  // namespace

QString qt_name_filter(const std::string& filter) {
    const auto bar = filter.find('|');
    if (bar == std::string::npos) {
        return to_qt(filter);
    }
    QString description = to_qt(filter.substr(0, bar));
    const QString pattern = to_qt(filter.substr(bar + 1));
    // The description names its pattern in brackets already; Qt reads the patterns from there.
    if (description.endsWith(u')') && description.contains(u'(')) {
        // Cutting at the last bracket keeps earlier ones: "Maps (old) (*.MAP)|*.MAP" leaves "Maps
        // (old)", and the result is "Maps (old) (*.MAP *.map)". Without the cut the pattern would
        // stand there twice.
        description = description.left(description.lastIndexOf(u'(')).trimmed();
    }
    QString patterns = pattern;
    // A pattern already in lower case is not repeated.
    if (pattern.toLower() != pattern) {
        patterns += u' ' + pattern.toLower();
    }
    return description + QStringLiteral(" (") + patterns + u')';
}

QStringList qt_name_filters(const std::string& filter) {
    return {qt_name_filter(filter), QStringLiteral("All files (*)")};
}

void qt_interaction::show_message(const std::string& text) {
    show_box(owner_, QMessageBox::NoIcon, text, QMessageBox::Ok);
}

void qt_interaction::show_error(const std::string& text) {
    show_box(owner_, QMessageBox::Critical, text, QMessageBox::Ok);
}

bool qt_interaction::confirm(const std::string& text) {
    // Escape or closing the box counts as Cancel, so only a press of OK gives true.
    return show_box(owner_, QMessageBox::Warning, text, QMessageBox::Ok | QMessageBox::Cancel) ==
           QMessageBox::Ok;
}

int qt_interaction::choose(const std::string& text, const std::vector<std::string>& choices) {
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), box_text(text),
                    QMessageBox::Cancel, owner_);
    std::vector<QAbstractButton*> buttons;
    for (const std::string& choice : choices) {
        buttons.push_back(box.addButton(to_qt(choice), QMessageBox::AcceptRole));
    }
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    // The buttons stand in the order of the choices, so a button's position is the answer: the
    // second of three gives 1. Cancel and Escape report a button that is not in the list, which
    // gives -1.
    const auto chosen = std::find(buttons.begin(), buttons.end(), box.clickedButton());
    return chosen == buttons.end() ? -1 : static_cast<int>(chosen - buttons.begin());
}

save_all_answer qt_interaction::ask_save_all(const std::string& text) {
    QMessageBox box(QMessageBox::Warning, QApplication::applicationName(), box_text(text),
                    QMessageBox::SaveAll | QMessageBox::Discard | QMessageBox::Cancel, owner_);
    box.setDefaultButton(QMessageBox::SaveAll);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::SaveAll:
            return save_all_answer::save_all;
        case QMessageBox::Discard:
            return save_all_answer::discard;
        // Cancel, Escape and closing the box all end here, so nothing is discarded without an
        // explicit choice.
        default:
            return save_all_answer::cancel;
    }
}

void qt_interaction::run_open_dialog(file_dialog& dialog) {
    take_choice(dialog, run_dialog(owner_, dialog, QFileDialog::AcceptOpen));
}

void qt_interaction::run_save_dialog(file_dialog& dialog) {
    take_choice(dialog, run_dialog(owner_, dialog, QFileDialog::AcceptSave));
}

void qt_interaction::report_error(const std::string& text) {
    show_box(owner_, QMessageBox::Critical, text, QMessageBox::Ok);
}

bool qt_interaction::open_with_desktop(const std::string& target, const std::string& working_dir) {
    // Without a working folder the target is read as a URL. With one it is a file name inside that
    // folder: "readme.txt" in "/game" opens "/game/readme.txt", while an absolute path is kept
    // unchanged.
    const QUrl url =
        working_dir.empty()
            ? QUrl(to_qt(target))
            : QUrl::fromLocalFile(QDir(path_to_qt(working_dir)).filePath(to_qt(target)));
    return QDesktopServices::openUrl(url);
}
