/*
 * Works out each change of the map data side on a copy of the sector table and hands the finished
 * copy over as one undo step, so the document stays as it was until the commit. Edits go through
 * commit_sectors, which keeps the file in use; a load builds a new side state and commits it
 * directly, because it replaces the file as well.
 */
#include "editor/document/sector_operations.h"

#include <array>

#include "editor/document/editor_document.h"
#include "editor/document/sector_steps.h"
#include "lib/grid/sector_grid.h"

namespace {

// With the rule on, each way of the chosen sectors is set again with its way back.
void keep_ways_of(sector_table& sectors, const std::vector<int>& targets) {
    // The values are set to what they already are; the point is the neighbour's way back. Each way
    // is read afresh, so between two adjoining targets the earlier one decides: with east 3 and
    // west 5 pasted into both, the left one handled first turns the right one's west to 3, and
    // that 3 is then kept.
    for (const int sector : targets) {
        for (const int direction : {north, east, south, west}) {
            const sector_field field = way_field(direction);
            set_field(sectors, {sector}, field, sectors[sector].*member_of(field), true);
        }
    }
}

// The value as the step names it: a type or way by its name, a count as its number.
std::string value_text(sector_field field, std::uint8_t value) {
    const bool named = field == sector_field::sector_type || direction_of(field).has_value();
    return named ? value_name(value) : std::to_string(value);
}

}  // namespace

const char* sector_field_name(sector_field field) {
    // Indexed by the field's number, so the order here must follow sector_field.
    static constexpr std::array<const char*, 8> names = {
        "Type",     "Way north",     "Way east",   "Way south",
        "Way west", "Yellow shirts", "Red shirts", "Black shirts",
    };
    return names[static_cast<std::size_t>(field)];
}

void set_sector_field(editor_document& document, sector_field field, std::uint8_t value, bool typed,
                      const QObject* control) {
    const std::vector<int> targets = document.targets();
    sector_table after = document.sectors();
    // Only a way has a counterpart in a neighbour; types and counts are set on the targets alone.
    const bool agree = document.keeps_ways_in_agreement() && direction_of(field).has_value();
    set_field(after, targets, field, value, agree);
    // Field -1 keeps a change that was not typed from merging. The sectors are left empty because
    // commit_sectors then takes the key's targets.
    commit_sectors(document, after,
                   std::string(sector_field_name(field)) + " " + value_text(field, value) + " on " +
                       sectors_text(targets),
                   {}, {typed ? static_cast<int>(field) : -1, targets, control},
                   direction_of(field));
}

void store_sector_record(editor_document& document, int sector, const sector_record& record) {
    sector_table after = document.sectors();
    paste_record(after, {sector}, record);
    commit_sectors(document, after, "Change " + sector_name(sector), {sector});
}

void paste_into_sectors(editor_document& document, const sector_record& copied, int copied_from) {
    const std::vector<int> targets = document.targets();
    sector_table after = document.sectors();
    paste_record(after, targets, copied);
    if (document.keeps_ways_in_agreement()) {
        keep_ways_of(after, targets);
    }
    commit_sectors(document, after,
                   "Paste " + sector_name(copied_from) + " into " + sectors_text(targets));
}

std::vector<int> agreement_area(const editor_document& document) {
    return document.selection().empty() ? std::vector<int>{} : document.targets();
}

int make_chosen_ways_agree(editor_document& document, agreement_winner winner) {
    sector_table after = document.sectors();
    const int pairs =
        make_ways_agree(after, agreement_area(document), winner, document.last_way_set());
    // With nothing to change no step is pushed, so the history gains no empty entry.
    if (pairs > 0) {
        commit_sectors(document, after,
                       "Make " + std::to_string(pairs) +
                           (pairs == 1 ? " pair of ways agree" : " pairs of ways agree"));
    }
    return pairs;
}

void load_sectors(editor_document& document, const sector_table& sectors, const std::string& file,
                  const std::string& text, bool matches_file) {
    // Only this side's parts are filled; the build stays -1, as it belongs to executables.
    side_state after;
    after.sectors = sectors;
    after.file = file;
    document.commit(data_side::additional, file_load(std::move(after), text, matches_file));
    document.set_current_sector(1);
}
