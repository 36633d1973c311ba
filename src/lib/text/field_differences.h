#pragma once

#include <string>
#include <vector>

#include "lib/text/text_records.h"

// What differs between two records of the same kind, field by field, in the words of their
// text form: `hmktool diff` lists these, one a line.
struct field_difference {
    std::string record;  // "C3", "mine 2", "group 7 \"K4 - Lusk\""
    std::string key;     // "east", "income"
    std::string before;  // the values as the text writes them; "(none)" for a field one side
    std::string after;   // does not write (a mine off the map has column= and row=)
};

// What a difference or a conflict writes for a field one side does not write.
inline const std::string absent_field_value = "(none)";

// The field of that key among a record's fields, or nullptr.
const text_field* find_field(const std::vector<text_field>& fields, const std::string& key);

// Appends the fields of one record that differ between its two writings, in the order of
// `before` and then of the fields only `after` has.
void add_field_differences(const std::string& record, const std::vector<text_field>& before,
                           const std::vector<text_field>& after,
                           std::vector<field_difference>& differences);

// "C3 east: \"Plains\" -> \"Road\"".
std::string difference_line(const field_difference& difference);
