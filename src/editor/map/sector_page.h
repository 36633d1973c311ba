#pragma once

#include <cstdint>
#include <optional>

#include "editor/form/sector_page_controls.h"

class QWidget;
class editor_document;

// The "Additional Settings" page shows the record of the document's current sector. Every
// valid value the user enters is stored at once by an operation; what the page holds of its
// own is only text that is no value yet, which the checks below refuse.

// Shows the current sector's record in the eight controls; on the active page (edit_mode 1)
// also the caption and the neighbour description.
void additional2form(const sector_page_controls& page, const editor_document& document);

// After a change of the current record: every field shows what is stored, except a field that
// already names the stored value as typed ("urban" for Urban) and a field holding typed text
// that is no value yet.
void refresh_sector_page(const sector_page_controls& page, const editor_document& document);

// Stores the eight controls into the current sector's record as one step; run only after
// check_additional said true. The extra byte is kept.
void form2additional(const sector_page_controls& page, editor_document& document);

// The value a field holds, when the page's checks accept it.
std::optional<std::uint8_t> value_in(const sector_field_control& field);

// True when the three counts are 0..255 and the five boxes each name a type. Shows nothing.
bool check_additional(const sector_page_controls& page);

// The first control, in the page's order, whose value check_additional refuses; none when the
// page is valid.
QWidget* first_invalid_field(const sector_page_controls& page);

// True when the user typed into a field text that is no value: a change not yet in the record.
bool holds_unstored_text(const sector_page_controls& page);

// Sets the caption "Sector: " + the sector's name and rewrites Memo2 with the description of
// the current sector's four neighbours.
void additional_memo(const sector_page_controls& page, const editor_document& document);
