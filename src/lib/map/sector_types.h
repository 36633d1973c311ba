#pragma once

#include <array>
#include <string>

// The 39 names that a sector's type and its four ways index, in index order. They are also
// the item lists of the page's five type boxes.
inline const std::array<std::string, 39> sector_type_names = {
    "Urban",
    "Road",
    "Plains",
    "Desert",
    "Woods",
    "Forest",
    "Swamp",
    "Water",
    "Hills",
    "Impassable",
    "River (e-w)",
    "River (n-s)",
    "Foreign Country",
    "Tropical",
    "Farmland",
    "Plains, road",
    "Woods, road",
    "Farm, road",
    "Tropical, road",
    "Forest, road",
    "Coastline",
    "Mountain, road",
    "Coastal, road",
    "Desert, road",
    "Swamp, road",
    "Woods, SAM site",
    "Desert, SAM site",
    "Tropical, SAM site",
    "Castren, SAM site",
    "Elvarre Hospital",
    "Hovarth Airport",
    "Castren Airport",
    "SAM site",
    "Rebel Hideout",
    "Varn Dungeon",
    "Creature Lair",
    "Lusk Basement",
    "Tunnel",
    "Shelter",
};

// The index 0..38 of the type name that matches the text, or -1. Only the letters a..z count
// as the same as A..Z; every other character, blanks included, must match exactly, and
// nothing is trimmed.
int get_secinfo(const std::string& text);

// What the editor says of a typed text that names no type, with the closest names as a hint:
// "sam" names no sector type; did you mean "SAM site"?
std::string unknown_type_note(const std::string& typed);
