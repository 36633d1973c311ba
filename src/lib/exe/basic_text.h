#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib/exe/basic_types.h"
#include "lib/text/text_records.h"

// The readable form of an executable's basic data: the six mines, then the 27 enemy groups,
// one line each.
//
//   basic data
//   mine 1 sector=A9 town="Pellin" income=10000 byte1=0 byte3=0 byte5=0
//   group 1 label="P3 - Castren" attack=10 black=20 red=30 yellow=50 reinforcement=2 enemies=8
//   bytes0_3=0,0,0,0 bytes10_19=0,0,0,0,0,0,0,0,0,0
//
// A mine's sector outside the map is written as its column= and row= numbers, a town that is
// none of the 13 as its number. The bytes the editor carries without showing them stand in
// the text too, so the blocks read back from it are byte for byte the ones written out.

inline constexpr const char* basic_text_heading = "basic data";

// The largest basic data text that is read: export writes some 5 KB, and a user's comments
// and blanks may make it many times that. A file above it is refused from its size, unread.
inline constexpr std::int64_t largest_basic_text = std::int64_t{256} << 10;

// `about` goes into the text as a comment (the build it came from).
std::string basic_data_text(const basic_settings& settings, const std::string& about);

// The fields of a mine's and of a group's line, in the line's order, as key and value.
std::vector<text_field> mine_field_texts(const basic_minetype& mine);
std::vector<text_field> group_field_texts(const basic_enemytype& group);

// The settings written in the text: mines 1 to 6, then groups 1 to 27, in order. A group's
// label must be the one the editor gives that group; incomes must fit the game's 32-bit
// number.
text_result<basic_settings> read_basic_data_text(const std::string& text);

// The one line of mine 1..6, or of group 1..27, as it stands in that text, alone in the text;
// and that line as the text form writes it.
text_result<basic_minetype> read_mine_text(const std::string& text, int number);
text_result<basic_enemytype> read_group_text(const std::string& text, int number);
std::string mine_text(int number, const basic_minetype& mine);
std::string group_text(int number, const basic_enemytype& group);
