/*
 * Compares two sets of basic data as text: each mine and group is turned into its field texts, and
 * add_field_differences collects what differs in one shared list.
 */
#include "lib/exe/basic_differences.h"

#include "lib/exe/basic_text.h"
#include "lib/text/text_helpers.h"

std::vector<field_difference> basic_differences(const basic_settings& before,
                                                const basic_settings& after) {
    std::vector<field_difference> differences;
    for (int mine = 1; mine <= mine_count; ++mine) {
        add_field_differences("mine " + decimal_text(mine), mine_field_texts(before.mines[mine]),
                              mine_field_texts(after.mines[mine]), differences);
    }
    for (int group = 1; group <= enemy_group_count; ++group) {
        const basic_enemytype& old_group = before.enemy_groups[group];
        // The label comes from the earlier data, so both sides of a difference appear under one
        // name.
        add_field_differences("group " + decimal_text(group) + " " + quoted_text(old_group.label),
                              group_field_texts(old_group),
                              group_field_texts(after.enemy_groups[group]), differences);
    }
    return differences;
}
