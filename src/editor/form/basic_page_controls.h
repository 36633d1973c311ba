#pragma once

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;

// The controls of the "Basic Settings" page, as the page's logic is handed them.
struct basic_page_controls {
    QCheckBox* CheckBox1 = nullptr;   // "Enable additional settings"
    QListWidget* ListBox1 = nullptr;  // the 27 enemy groups
    QLineEdit* Edit9 = nullptr;       // attack probability
    QLineEdit* Edit10 = nullptr;      // % black-shirts
    QLineEdit* Edit11 = nullptr;      // % red-shirts
    QLineEdit* Edit12 = nullptr;      // % yellow-shirts
    QLineEdit* Edit13 = nullptr;      // reinforcement
    QLineEdit* Edit14 = nullptr;      // # of enemies
    QComboBox* ComboBox6 = nullptr;   // "Mine 1" .. "Mine 6"
    QLineEdit* Edit8 = nullptr;       // the mine's sector
    QComboBox* ComboBox7 = nullptr;   // the mine's town
    QLineEdit* Edit7 = nullptr;       // the mine's income
};
