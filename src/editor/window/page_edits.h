#pragma once

class TForm1;

// Every value the user types or picks on a page is stored at once when it is valid, by an
// operation on the document, as one undo step (typing on in the same field makes the step
// longer); text that is not yet a valid value stays on the page only, and counts as unsaved
// until it is mended or replaced. On "Additional Settings" a value goes to every chosen sector.
void store_page_edits(TForm1& form);
