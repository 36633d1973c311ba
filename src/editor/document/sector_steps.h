#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editor/document/side_data.h"

class editor_document;

// How a change of the sectors becomes one undo step: the words its text is made of and its
// commit. A step's text says what was set and where, as the history lists it ("Type Desert on
// 9 sectors", "Road from K1 to K15").

// One sector's name, or how many sectors: "A1", "9 sectors".
std::string sectors_text(const std::vector<int>& sectors);

// The name of a type or way value; the number of a value that names no type.
std::string value_name(std::uint8_t value);

// Commits `after` as one step of the map data side, about `sectors` (the chosen sectors when
// none are given): an undo that brings them back unseen shows the first of them.
void commit_sectors(editor_document& document, const sector_table& after, std::string text,
                    std::vector<int> sectors = {}, merge_key key = {},
                    std::optional<int> way_set = std::nullopt);
