/*
 * Connects the value fields of the page to the document, so that a change by the user is stored as
 * it happens. A handler reads its control and, when the text is valid, calls the matching
 * operation; otherwise the document keeps its old value. The current group or mine is looked up
 * when the change arrives, so the handlers stay right after another record is chosen. They copy
 * the control pointers but refer to the document itself, which has to outlive them.
 */
#include "editor/exe/basic_page_edits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "editor/document/basic_operations.h"
#include "editor/document/editor_document.h"
#include "editor/form/basic_page_controls.h"
#include "editor/form/control_text.h"
#include "editor/form/user_changes.h"
#include "lib/exe/basic_rules.h"
#include "lib/grid/sector_grid.h"
#include "lib/text/text_helpers.h"

namespace {

std::optional<int> byte_in(const QLineEdit* edit) {
    const std::string text = text_of(edit);
    return is_byte_text(text) ? std::optional<int>(std::stoi(text)) : std::nullopt;
}

void store_enemy_edits(const basic_page_controls& page, editor_document& document) {
    const std::array<QLineEdit*, page_value_count> edits = {page.Edit9,  page.Edit10, page.Edit11,
                                                            page.Edit12, page.Edit13, page.Edit14};
    for (std::size_t i = 0; i < edits.size(); ++i) {
        QLineEdit* edit = edits[i];
        // The position is fixed for each field when it is connected, while the group is not:
        // Edit11, the third field, writes data position 6 of whichever group is current.
        on_user_change(document, edit, [&document, edit, position = first_page_value + i](bool) {
            if (const auto value = byte_in(edit)) {
                set_enemy_value(document, document.current_enemy_group(), position,
                                static_cast<std::uint8_t>(*value), edit);
            }
        });
    }
}

// A mine field typed or picked: the field's value goes into the current mine when it is one.
using mine_change = std::function<bool(basic_minetype&)>;
// The change works on a copy of the current mine, so the values of the other fields go along as
// stored. When it gives false the copy is dropped.
void store_mine_field(editor_document& document, QWidget* control, mine_field field,
                      const mine_change& change, bool typed) {
    const int current = document.current_mine();
    basic_minetype mine = document.basic().mines[current];
    if (change(mine)) {
        set_mine(document, current, mine, field, typed, control);
    }
}

void store_mine_edits(const basic_page_controls& page, editor_document& document) {
    on_user_change(document, page.Edit7, [&document, edit = page.Edit7](bool typed) {
        store_mine_field(
            document, edit, mine_field::income,
            [edit](basic_minetype& mine) {
                const std::string text = text_of(edit);
                // Assigned before the check, which does no harm: refused text reaches only the
                // copy that store_mine_field then drops.
                mine.income = text;
                return is_income_text(text);
            },
            typed);
    });
    on_user_change(document, page.Edit8, [&document, edit = page.Edit8](bool typed) {
        store_mine_field(
            document, edit, mine_field::sector,
            [edit](basic_minetype& mine) {
                const auto place = parse_sector_name(text_of(edit));
                if (place) {
                    mine.row = place->row;
                    mine.column = place->column;
                }
                return place.has_value();
            },
            typed);
    });
    on_user_change(document, page.ComboBox7, [&document, box = page.ComboBox7](bool typed) {
        store_mine_field(
            document, box, mine_field::town,
            [box](basic_minetype& mine) {
                const std::string text = text_of(box);
                // town_index is asked only about a known name; for other text the town stays as it
                // was and the result is false.
                mine.town = is_town_name(text) ? town_index(text) : mine.town;
                return is_town_name(text);
            },
            typed);
    });
}

void store_patch_box(const basic_page_controls& page, editor_document& document) {
    // clicked comes from the user and not from setChecked, so code that only shows the stored
    // state does not store it again. With the document as context, the connection ends when the
    // document is destroyed.
    QObject::connect(page.CheckBox1, &QCheckBox::clicked, &document,
                     [&document](bool checked) { set_patched(document, checked); });
}

}  // namespace

void store_basic_page_edits(const basic_page_controls& page, editor_document& document) {
    store_enemy_edits(page, document);
    store_mine_edits(page, document);
    store_patch_box(page, document);
}
