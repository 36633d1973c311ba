#pragma once

class QAction;
class TForm1;
class data_history;
class sector_selection;

// Every value the user types or picks on a page is stored at once when it is valid, as one
// undo step (typing on in the same field makes the step longer); text that is not yet a valid
// value stays on the page only, and counts as unsaved until it is mended or replaced. On
// "Additional Settings" a value goes to every chosen sector, that field only; with
// `keep_ways` checked, a way also sets the neighbour's way back.
void store_page_edits(TForm1& form, data_history& history, const sector_selection& selection,
                      const QAction& keep_ways);
