#pragma once

#include <string>
#include <vector>

#include "lib/map/sector_record.h"

// What the sector settings page tells about the four sectors around the one it shows. Every
// text comes from the sector table given, not from the page's controls. Directions are the
// grid's codes: 0 north, 1 south, 2 east, 3 west.

// The type name of the neighbour's sector type; "---" at the map's edge.
std::string neighbour_type_name(const sector_table& sectors, int sector, int direction);

// The type name of the neighbour's way that leads back into the sector (the northern
// neighbour's way south, and so on); "---" at the map's edge.
std::string way_type_name(const sector_table& sectors, int sector, int direction);

// A type or way value as its name; a value that names no type (39..255, possible in a file
// written by another program) reads "unknown (45)".
std::string type_name_of(int value);

// The five lines of the description: a heading, then North, East, South and West.
std::vector<std::string> neighbour_description(const sector_table& sectors, int sector);
