/*
 * Merges three writings of one record key by key, on the values as text. Both the merge and the
 * plain listing of differences walk one shared key list, so their conflicts come in the same
 * order. Missing fields compare under a placeholder, which lets a removal count as a change like
 * any other.
 */
#include "lib/text/field_merge.h"

#include "lib/text/field_differences.h"

#include <algorithm>

namespace {

std::string value_of(const text_field* field) {
    return field ? field->value : absent_field_value;
}

// Every key of the three sides once: ours's order first, then theirs's, then base's.
std::vector<std::string> all_keys(const std::vector<text_field>& base,
                                  const std::vector<text_field>& ours,
                                  const std::vector<text_field>& theirs) {
    std::vector<std::string> keys;
    for (const auto* side : {&ours, &theirs, &base}) {
        for (const text_field& field : *side) {
            // Keeps the first place a key was met, so a key of ours never moves behind those of
            // theirs.
            if (std::find(keys.begin(), keys.end(), field.key) == keys.end()) {
                keys.push_back(field.key);
            }
        }
    }
    return keys;
}

}  // namespace

std::string conflict_line(const field_conflict& conflict) {
    return conflict.record + " " + conflict.key + ": base " + conflict.base + ", ours " +
           conflict.ours + ", theirs " + conflict.theirs;
}

std::vector<std::string> conflict_lines(const std::vector<field_conflict>& conflicts) {
    std::vector<std::string> lines;
    lines.reserve(conflicts.size());
    for (const field_conflict& conflict : conflicts) {
        lines.push_back(conflict_line(conflict));
    }
    return lines;
}

std::vector<text_field> merge_fields(const std::string& record, const std::vector<text_field>& base,
                                     const std::vector<text_field>& ours,
                                     const std::vector<text_field>& theirs,
                                     std::vector<field_conflict>& conflicts) {
    std::vector<text_field> merged;
    for (const std::string& key : all_keys(base, ours, theirs)) {
        const auto old_field = find_field(base, key);
        const auto our_field = find_field(ours, key);
        const auto their_field = find_field(theirs, key);
        const std::string old_value = value_of(old_field);
        const std::string our_value = value_of(our_field);
        const std::string their_value = value_of(their_field);
        // Ours stands unless the checks below find it unchanged from base. The pointers lead into
        // the callers' vectors, and null means that side lacks the field.
        const text_field* kept = our_field;
        // With base 5, ours 5 and theirs 7, theirs is taken; if theirs dropped the field, kept
        // becomes null and the field goes. With base 5, ours 6 and theirs 7, ours stays and a
        // conflict is listed. With 6 on both sides there is none.
        if (our_value == old_value) {
            kept = their_field;
        } else if (their_value != old_value && their_value != our_value) {
            conflicts.push_back({record, key, old_value, our_value, their_value});
        }
        if (kept) {
            merged.push_back(*kept);
        }
    }
    return merged;
}

std::vector<field_conflict> differing_fields(const std::string& record,
                                             const std::vector<text_field>& base,
                                             const std::vector<text_field>& ours,
                                             const std::vector<text_field>& theirs) {
    std::vector<field_conflict> conflicts;
    for (const std::string& key : all_keys(base, ours, theirs)) {
        const std::string our_value = value_of(find_field(ours, key));
        const std::string their_value = value_of(find_field(theirs, key));
        // Base is reported but not compared, so a change made by one side alone is listed too:
        // base 5, ours 6, theirs 5 is a conflict here, though merge_fields simply takes the 6.
        if (our_value != their_value) {
            conflicts.push_back(
                {record, key, value_of(find_field(base, key)), our_value, their_value});
        }
    }
    return conflicts;
}
