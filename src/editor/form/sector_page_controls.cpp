/*
 * Pairs sector fields with their widgets and gives either kind of widget as a plain QWidget.
 */
#include "editor/form/sector_page_controls.h"

#include <QComboBox>
#include <QLineEdit>

QWidget* sector_field_control::control() const {
    // The cast gives both branches one type; with neither pointer set the result is null.
    return box != nullptr ? static_cast<QWidget*>(box) : edit;
}

std::array<sector_field_control, 8> sector_fields(const sector_page_controls& page) {
    // Copies the pointers, so the page's controls must be set before.
    return {{
        {sector_field::sector_type, page.ComboBox1, nullptr},
        {sector_field::way_north, page.ComboBox2, nullptr},
        {sector_field::way_east, page.ComboBox3, nullptr},
        {sector_field::way_south, page.ComboBox4, nullptr},
        {sector_field::way_west, page.ComboBox5, nullptr},
        {sector_field::yellow_shirts, nullptr, page.Edit4},
        {sector_field::red_shirts, nullptr, page.Edit5},
        {sector_field::black_shirts, nullptr, page.Edit6},
    }};
}
