#pragma once

#include <functional>

class QComboBox;
class QLineEdit;
class editor_document;

// Runs whenever the user changes a field of the running editor, told whether the change was
// typed (typing on in the field makes one step) or an item picked (a step of its own); until
// start-up has begun the document's history there is no record to store into. The program's
// own changes run nothing.
using change_store = std::function<void(bool typed)>;
void on_user_change(const editor_document& document, QLineEdit* edit, const change_store& store);
void on_user_change(const editor_document& document, QComboBox* box, const change_store& store);
