#include "editor/window/typed_length_limit.h"

#include <QLineEdit>
#include <algorithm>

typed_length_limit::typed_length_limit(int limit, QLineEdit* edit)
    : QValidator(edit), edit_(edit), shown_(edit->text()), limit_(limit) {
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { shown_ = text; });
}

QValidator::State typed_length_limit::validate(QString& input, int& position) const {
    // The program's own texts pass whole. QLineEdit::setText clears the undo history, while every
    // change by the user is a step that can be undone.
    const bool typed = edit_->isUndoAvailable();
    if (!typed || input.size() <= limit_ || input.size() <= shown_.size()) {
        return Acceptable;
    }
    // The change replaced the middle of the shown text: what both share at the start and at
    // the end stays, and the inserted part keeps only as many characters as the limit allows.
    const qsizetype longest = std::min(input.size(), shown_.size());
    qsizetype start = 0;
    while (start < longest && input[start] == shown_[start]) {
        ++start;
    }
    qsizetype end = 0;
    while (end < longest - start &&
           input[input.size() - 1 - end] == shown_[shown_.size() - 1 - end]) {
        ++end;
    }
    const qsizetype room = std::max<qsizetype>(0, limit_ - (start + end));
    if (room == 0) {
        return Invalid;
    }
    const QString inserted = input.mid(start, input.size() - start - end).left(room);
    input = input.left(start) + inserted + input.right(end);
    position = static_cast<int>(start + inserted.size());
    return Acceptable;
}
