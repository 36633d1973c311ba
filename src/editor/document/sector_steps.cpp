/*
 * Builds the wording of sector steps and commits them. A table edited elsewhere is set into the
 * side's present state, so its file in use carries over unchanged.
 */
#include "editor/document/sector_steps.h"

#include "editor/document/editor_document.h"
#include "lib/grid/sector_grid.h"
#include "lib/map/sector_types.h"

std::string sectors_text(const std::vector<int>& sectors) {
    return sectors.size() == 1 ? sector_name(sectors.front())
                               : std::to_string(sectors.size()) + " sectors";
}

std::string value_name(std::uint8_t value) {
    return value < sector_type_names.size() ? sector_type_names[value] : std::to_string(value);
}

void commit_sectors(editor_document& document, const sector_table& after, std::string text,
                    std::vector<int> sectors, merge_key key, std::optional<int> way_set) {
    side_change change;
    change.after = document.state_of(data_side::additional);
    change.after.sectors = after;
    change.text = std::move(text);
    // Sectors given by the caller come first, then the key's targets, then the chosen ones. The
    // key is read here, so it may be moved only afterwards.
    change.sectors = !sectors.empty()       ? std::move(sectors)
                     : !key.targets.empty() ? key.targets
                                            : document.targets();
    change.key = std::move(key);
    change.way_set = way_set;
    document.commit(data_side::additional, std::move(change));
}
