#pragma once

#include <array>

#include "lib/map/sector_edits.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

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

// One field of a sector record and the control that edits it: a box that names a type, or an
// edit that holds a count.
struct sector_field_control {
    sector_field field;
    QComboBox* box;   // the five type and way fields
    QLineEdit* edit;  // the three counts
    QWidget* control() const;
};

// The eight fields in the page's order of checking: the five boxes, then the three counts.
std::array<sector_field_control, 8> sector_fields(const sector_page_controls& page);
