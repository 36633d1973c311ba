/*
 * Reads the part of a label before its first " - " as names separated by commas, ampersands or
 * blanks, and keeps those that are sectors.
 */
#include "lib/exe/group_sectors.h"

#include "lib/grid/sector_grid.h"

std::vector<int> sectors_named_in_label(const std::string& label) {
    // Without a " - " find gives npos, and the whole label is searched.
    const std::string names = label.substr(0, label.find(" - "));
    std::vector<int> sectors;
    std::string name;
    const auto take = [&] {
        if (const auto place = parse_sector_name(name)) {
            sectors.push_back(sector_of_place(*place));
        }
        name.clear();
    };
    for (const char c : names) {
        if (c == ',' || c == '&' || c == ' ') {
            take();
        } else {
            name += c;
        }
    }
    // The last name has no separator after it.
    take();
    return sectors;
}
