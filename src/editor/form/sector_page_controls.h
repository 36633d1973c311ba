#pragma once

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;

// The controls of the "Additional Settings" page, as the page's logic is handed them.
struct sector_page_controls {
    QGroupBox* GroupBox2 = nullptr;
    QComboBox* ComboBox1 = nullptr;   // type of the current sector
    QComboBox* ComboBox2 = nullptr;   // way north
    QComboBox* ComboBox3 = nullptr;   // way east
    QComboBox* ComboBox4 = nullptr;   // way south
    QComboBox* ComboBox5 = nullptr;   // way west
    QLineEdit* Edit4 = nullptr;       // yellow shirts
    QLineEdit* Edit5 = nullptr;       // red shirts
    QLineEdit* Edit6 = nullptr;       // black shirts
    QPlainTextEdit* Memo2 = nullptr;  // the description box under the map, shared by all pages
};
