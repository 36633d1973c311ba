#pragma once

#include <string>

#include "editor/form/sector_page_controls.h"
#include "lib/text/messages.h"

class interaction;

// The field of the sector page whose value check_additional refuses first, by its name, and
// why: Type of way (north): "sam" names no sector type; did you mean "SAM site"? Empty when
// the page is valid.
std::string invalid_field_note(const sector_page_controls& page);

// Shows the input message of a refused sector page (a move to another sector or page, a save)
// with a line of its own after the message's text naming the field to correct.
void refuse_sector_page(interaction& ui, input_message message, const sector_page_controls& page);
