#pragma once

class editor_document;
struct basic_page_controls;

// Every value the user types or picks on "Basic Settings" is stored at once when it is valid,
// by an operation on the document, as one undo step (typing on in the same field makes the
// step longer); text that is not yet a valid value stays on the page only, and counts as
// unsaved until it is mended or replaced. The patch box is a step of its own.
void store_basic_page_edits(const basic_page_controls& page, editor_document& document);
