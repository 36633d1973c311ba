#pragma once

class editor_document;
struct sector_page_controls;

// Every value the user types or picks on "Additional Settings" is stored at once when it is
// valid, by an operation on the document, as one undo step (typing on in the same field makes
// the step longer), and goes to every chosen sector; text that is not yet a valid value stays
// on the page only, and counts as unsaved until it is mended or replaced.
void store_sector_page_edits(const sector_page_controls& page, editor_document& document);
