#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

// The names of a list offered for a typed text: first those that begin with it, then those that
// hold it further in ("SAM site", then "Woods, SAM site" for "sam"), each group in the list's
// order. Letters a..z count as A..Z, as every name of the editor is matched; every other
// character must match exactly. An empty text is in every name. Indexes into `names`.
std::vector<std::size_t> names_holding(const std::string& typed,
                                       std::span<const std::string> names);
