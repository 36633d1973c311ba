/*
 * Compares two maps in two steps: changed_sectors finds the records that differ, and
 * map_differences writes just those out as field texts to compare. Both results therefore run in
 * sector order, and equal maps give empty lists.
 */
#include "lib/map/map_differences.h"

#include "lib/grid/sector_grid.h"
#include "lib/map/map_text.h"

std::vector<field_difference> map_differences(const sector_table& before,
                                              const sector_table& after) {
    std::vector<field_difference> differences;
    for (const int sector : changed_sectors(before, after)) {
        add_field_differences(sector_name(sector), sector_field_texts(before[sector]),
                              sector_field_texts(after[sector]), differences);
    }
    return differences;
}

std::vector<int> changed_sectors(const sector_table& before, const sector_table& after) {
    std::vector<int> changed;
    for (int sector = sector_table::first; sector <= sector_table::last; ++sector) {
        if (!(before[sector] == after[sector])) {
            changed.push_back(sector);
        }
    }
    return changed;
}
