/*
 * Merges two changed sets of basic data against their common base, handing each mine and group to
 * merge_record as field texts plus a reader that turns merged text back into a record.
 */
#include "lib/exe/basic_merge.h"

#include "lib/exe/basic_text.h"
#include "lib/text/text_helpers.h"

merge_result<basic_settings> merge_basic(const basic_settings& base, const basic_settings& ours,
                                         const basic_settings& theirs) {
    // Starts as a copy of ours with no conflicts; the loops then replace each mine and group, and
    // both add to the same conflict list.
    merge_result<basic_settings> result{ours, {}};
    for (int mine = 1; mine <= mine_count; ++mine) {
        const std::string name = "mine " + decimal_text(mine);
        // A mine has no label, so one name serves for both arguments.
        result.merged.mines[mine] = merge_record(
            name, name, base.mines[mine], ours.mines[mine], theirs.mines[mine], mine_field_texts,
            [mine](const std::string& line) { return read_mine_text(line, mine); },
            result.conflicts);
    }
    for (int group = 1; group <= enemy_group_count; ++group) {
        const std::string name = "group " + decimal_text(group);
        // Named as diff names a group: its number and its label.
        const std::string record = name + " " + quoted_text(ours.enemy_groups[group].label);
        result.merged.enemy_groups[group] = merge_record(
            record, name, base.enemy_groups[group], ours.enemy_groups[group],
            theirs.enemy_groups[group], group_field_texts,
            [group](const std::string& line) { return read_group_text(line, group); },
            result.conflicts);
    }
    return result;
}
