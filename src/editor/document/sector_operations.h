#pragma once

#include <cstdint>
#include <string>

#include "lib/map/sector_edits.h"

class QObject;
class editor_document;

// The changes of the map data side, each computed from the document's values and committed as
// one undo step. "Keep ways in agreement" is applied here, for every way a change sets.

// The name of a field in the history and in messages: "Type", "Way north", ... "Black shirts".
const char* sector_field_name(sector_field field);

// Sets one field of the chosen sectors. Typing on in one field (`typed`) merges into the step
// before; `control` is the field typed into.
void set_sector_field(editor_document& document, sector_field field, std::uint8_t value,
                      bool typed = false, const QObject* control = nullptr);

// Stores a whole record into one sector, as the page's store does; the extra byte is kept.
void store_sector_record(editor_document& document, int sector, const sector_record& record);

// "Paste into sectors": the eight values of `copied`, taken from sector `copied_from`, into every
// chosen sector; with "Keep ways in agreement" on, every neighbour's way back follows.
void paste_into_sectors(editor_document& document, const sector_record& copied, int copied_from);

// "Make ways agree…": every disagreeing pair of the map, or of the chosen sectors, takes the
// way of the winner. Gives the number of pairs made to agree.
int make_chosen_ways_agree(editor_document& document, agreement_winner winner);

// The sectors among which "Make ways agree…" works: none for the whole map.
std::vector<int> agreement_area(const editor_document& document);

// A whole table read from a file (or the defaults) replaces the side; `file` becomes the file
// in use. The selection is let go and the page starts again at sector A1.
void load_sectors(editor_document& document, const sector_table& sectors, const std::string& file,
                  const std::string& text, bool matches_file = true);
