#pragma once

#include <string>

// How the map data overlay shows a type value: the sector types and the way types share the
// one list of 39 names, so one table says, for each, the short tag a sector of that type
// carries, the terrain that colours the tag, and the kind of way it stands for when a way
// field holds it.

// Ways by how they let a party through, fastest first.
enum class way_kind { road, passable, hard, impassable, water, unknown };
inline constexpr int way_kind_count = 6;

// The ground a sector's tag is coloured by.
enum class terrain { town, open, woods, desert, swamp, water, hills, blocked, site, unknown };
inline constexpr int terrain_count = 10;

struct type_look {
    const char* abbreviation;  // at most three characters, to fit the tag
    way_kind kind;
    terrain ground;
};

// The look of a type or way value; values that name no type (39..255) are `unknown`, and
// their abbreviation is empty (the tag shows the number instead).
type_look look_of_type(int value);

// The tag text: the abbreviation, or the number of a value that names no type.
std::string tag_text(int value);

// "road", "passable", ...: the legend's words.
const char* way_kind_name(way_kind kind);
const char* terrain_name(terrain ground);
