#pragma once

#include <string>
#include <vector>

#include "lib/text/text_records.h"

// A field that two changes of one record set to different values: the merge keeps ours and
// lists it, in the words of the record's text form.
struct field_conflict {
    std::string record;  // "C3", "mine 2", "group 7 \"K4 - Lusk\""
    std::string key;     // "east"
    std::string base;    // the values as the text writes them; "(none)" for a field that
    std::string ours;    // side does not write
    std::string theirs;
};

// What a three-way merge gives: the merged value and its conflicts in the order met.
template <typename T>
struct merge_result {
    T merged;
    std::vector<field_conflict> conflicts;
};

// "C3 east: base \"Road\", ours \"Swamp\", theirs \"Hills\"".
std::string conflict_line(const field_conflict& conflict);
// The line of each conflict, in order.
std::vector<std::string> conflict_lines(const std::vector<field_conflict>& conflicts);

// The fields of one record merged three ways, key by key: a field that only one side changed
// takes that side's value, one that both changed alike takes it, one that both changed to
// different values keeps ours and is appended to `conflicts`. A field that the merge leaves
// on neither side is dropped; the rest stand in the order of ours, then of theirs.
std::vector<text_field> merge_fields(const std::string& record, const std::vector<text_field>& base,
                                     const std::vector<text_field>& ours,
                                     const std::vector<text_field>& theirs,
                                     std::vector<field_conflict>& conflicts);

// Every field whose value differs between ours and theirs, as a conflict: what a record whose
// merged fields cannot stand together in one line reports.
std::vector<field_conflict> differing_fields(const std::string& record,
                                             const std::vector<text_field>& base,
                                             const std::vector<text_field>& ours,
                                             const std::vector<text_field>& theirs);

// One record of a text form merged three ways. Equal records need no field merge; otherwise
// the merged fields are written as the record's line and read back by `read_line` (a
// text_result of the record), so the result is always a record the form can hold. When the
// merged fields cannot stand together, the record keeps ours and every field that ours and
// theirs set apart is a conflict.
template <typename Record, typename Fields, typename ReadLine>
Record merge_record(const std::string& record, const std::string& line_name, const Record& base,
                    const Record& ours, const Record& theirs, Fields fields_of, ReadLine read_line,
                    std::vector<field_conflict>& conflicts) {
    if (ours == theirs || base == theirs) {
        return ours;
    }
    if (base == ours) {
        return theirs;
    }
    const auto base_fields = fields_of(base);
    const auto our_fields = fields_of(ours);
    const auto their_fields = fields_of(theirs);
    std::vector<field_conflict> found;
    const auto merged = merge_fields(record, base_fields, our_fields, their_fields, found);
    auto read = read_line(record_line(line_name, merged));
    if (!read.value) {
        const auto all = differing_fields(record, base_fields, our_fields, their_fields);
        conflicts.insert(conflicts.end(), all.begin(), all.end());
        return ours;
    }
    conflicts.insert(conflicts.end(), found.begin(), found.end());
    return *read.value;
}
