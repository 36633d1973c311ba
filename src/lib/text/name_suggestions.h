#pragma once

#include <span>
#include <string>
#include <vector>

// The names of a list closest to a mistyped one, for an answer such as "did you mean
// "Desert"?". Letters count the same in either case, as every name of the editor is matched.
// A name counts as close when a few letters added, dropped, changed or swapped make it the
// typed text (about one in three of the typed letters), or when it begins with the typed text
// ("Castren" for "Castren Airport"). Only the closest names are given, in the list's order,
// at most `limit` of them; nothing when no name is close.
std::vector<std::string> closest_names(const std::string& typed, std::span<const std::string> names,
                                       std::size_t limit = 3);

// "did you mean \"Desert\"?" or "did you mean \"Woods\" or \"Forest\"?"; empty for no names.
std::string did_you_mean(const std::vector<std::string>& names);
