/*
 * Merges two edited maps with their common base by giving merge_record each sector's three
 * records, a way to write a record as field texts and a way to read a line back.
 */
#include "lib/map/map_merge.h"

#include "lib/grid/sector_grid.h"
#include "lib/map/map_text.h"

merge_result<sector_table> merge_maps(const sector_table& base, const sector_table& ours,
                                      const sector_table& theirs) {
    // Starts as a copy of ours, though the loop assigns each sector anew.
    merge_result<sector_table> result{ours, {}};
    for (int sector = sector_table::first; sector <= sector_table::last; ++sector) {
        const std::string name = sector_name(sector);
        result.merged[sector] = merge_record(
            name, name, base[sector], ours[sector], theirs[sector], sector_field_texts,
            [sector](const std::string& line) { return read_sector_text(line, sector); },
            result.conflicts);
    }
    return result;
}
