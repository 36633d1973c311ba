#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

// The most characters the user may type into an edit. Unlike QLineEdit's maxLength it never cuts
// a text the program puts in (the design texts "Edit9" to "Edit14" stay whole); like the
// original edits it keeps the user from making a text longer than the limit: a typed or pasted
// text is cut to the room that is left, and nothing more can be typed into a longer text.
class typed_length_limit : public QValidator {
    Q_OBJECT
  public:
    typed_length_limit(int limit, QLineEdit* edit);

    State validate(QString& input, int& position) const override;

  private:
    QLineEdit* edit_;
    QString shown_;  // the edit's text before the change being validated
    int limit_;
};
