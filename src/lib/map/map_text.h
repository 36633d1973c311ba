#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib/map/sector_record.h"
#include "lib/text/text_records.h"

// The readable form of a map data file, one line per sector in file order:
//
//   map data
//   A1  type="Foreign Country" north="Impassable" east="Road" south=45 west="Impassable" red=0
//   black=0 yellow=0 extra=0
//
// Types and ways are written by their names in the editor's list of sector types, a value
// that names none as its number; the three enemy counts and the byte the editor carries
// unseen (extra) as numbers. Every byte of the file stands in the text, so a map read back
// from its text is the same map.

// The heading line of the form.
inline constexpr const char* map_text_heading = "map data";

// The largest map data text that is read: export writes some 43 KB, and a user's comments and
// blanks may make it many times that. A file above it is refused from its size, unread.
inline constexpr std::int64_t largest_map_text = std::int64_t{1} << 20;

std::string map_data_text(const sector_table& sectors);

// A type or way value as the text writes it: the type's name in quotes ("\"Desert, road\""),
// or the number of a value that names no type.
std::string type_text(std::uint8_t value);

// The nine fields of a sector as its line writes them, in the line's order: the key ("type",
// "north", ... "extra") and the value (a quoted type name, or a number).
std::vector<text_field> sector_field_texts(const sector_record& record);

// The map written in the text. Names are matched as the sector page matches them (letters in
// either case); the 256 sectors must stand in file order, A1 to P16, each with all nine
// fields in any order.
text_result<sector_table> read_map_data_text(const std::string& text);

// The number of the line each sector stands on in a text that read_map_data_text reads
// without error, indexed by the sector 1..256 (index 0 is the heading's line).
std::vector<int> sector_line_numbers(const std::string& text);

// The one line of the sector (1..256) as it stands in that text, alone in the text; and that
// line as the text form writes it.
text_result<sector_record> read_sector_text(const std::string& text, int sector);
std::string sector_text(int sector, const sector_record& record);
