#pragma once

#include "editor/form/sector_page_controls.h"

class QWidget;

// The "Additional Settings" page edits the record of state.current_sector. Its controls are
// the only edit buffer of that record: an edit reaches state.sectors only through
// form2additional.

// Shows the current sector's record in the eight controls; on the active page (edit_mode 1)
// also the caption and the neighbour description.
void additional2form(const sector_page_controls& page);

// Stores the eight controls into the current sector's record; run only after
// check_additional said true. The extra byte is kept.
void form2additional(const sector_page_controls& page);

// True when the three counts are 0..255 and the five boxes each name a type. Shows nothing.
bool check_additional(const sector_page_controls& page);

// The first control, in the page's order, whose value check_additional refuses; none when the
// page is valid.
QWidget* first_invalid_field(const sector_page_controls& page);

// True when a field holds text that could not be stored (no type name, no count), which only
// the page knows of: a change not yet in the record.
bool holds_unstored_text(const sector_page_controls& page);

// Sets the caption "Sector: " + the sector's name and rewrites Memo2 with the description of
// the current sector's four neighbours.
void additional_memo(const sector_page_controls& page);
