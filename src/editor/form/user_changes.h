#pragma once

#include <functional>

class QComboBox;
class QLineEdit;
class TForm1;

// Runs whenever the user changes a field of the running editor, told whether the change was
// typed (typing on in the field makes one step) or an item picked (a step of its own); before
// start-up there is no record to store into. The program's own changes run nothing.
using change_store = std::function<void(bool typed)>;
void on_user_change(TForm1& form, QLineEdit* edit, const change_store& store);
void on_user_change(TForm1& form, QComboBox* box, const change_store& store);
