#pragma once

#include <string>
#include <vector>

// The sectors an enemy group's label names before its " - ": "N3, N5, O3 & O4 - Castren"
// names N3, N5, O3 and O4, as indexes 1..256 in the label's order. A label that names no
// sector ("??? - UNKNOWN") gives none.
std::vector<int> sectors_named_in_label(const std::string& label);
