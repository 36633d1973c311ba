/*
 * Compares two writings of one record by key, in two passes: the first walks the old fields and
 * looks each up in the new ones, the second adds the fields only the new side has. A missing field
 * takes part under its placeholder value, so dropped and added fields come out as ordinary
 * differences.
 */
#include "lib/text/field_differences.h"

#include <algorithm>

const text_field* find_field(const std::vector<text_field>& fields, const std::string& key) {
    const auto found = std::find_if(fields.begin(), fields.end(),
                                    [&key](const text_field& field) { return field.key == key; });
    return found == fields.end() ? nullptr : &*found;
}

void add_field_differences(const std::string& record, const std::vector<text_field>& before,
                           const std::vector<text_field>& after,
                           std::vector<field_difference>& differences) {
    for (const text_field& old_field : before) {
        const text_field* new_field = find_field(after, old_field.key);
        const std::string& new_value = new_field ? new_field->value : absent_field_value;
        if (new_value != old_field.value) {
            differences.push_back({record, old_field.key, old_field.value, new_value});
        }
    }
    // Keys found on both sides were compared above; reporting them here too would list them twice.
    for (const text_field& new_field : after) {
        if (!find_field(before, new_field.key)) {
            differences.push_back({record, new_field.key, absent_field_value, new_field.value});
        }
    }
}

std::string difference_line(const field_difference& difference) {
    return difference.record + " " + difference.key + ": " + difference.before + " -> " +
           difference.after;
}
