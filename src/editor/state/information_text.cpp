/*
 * Builds the information page and the footer's mail target from the constants in the header, so a
 * changed name or address there shows up in both.
 */
#include "editor/state/information_text.h"

std::vector<std::string> information_lines() {
    // Values start after 16 characters: "Author:" has 7, so 9 spaces follow. A label longer than
    // 16 would wrap the unsigned subtraction, and std::string would throw.
    const std::string author_label = "Author:";
    const char* const what_it_edits =
        "HMKTLX lets you edit the travel times, sectortypes, enemy settings and mine positions "
        "and income.";
    return {
        "Harrowmark Strategic Map Editor",
        std::string(38, '-'),
        "",
        "Version:        1.1b",
        "Created on:     November 15 2002",
        author_label + std::string(16 - author_label.size(), ' ') + author_name,
        std::string(16, ' ') + "(" + author_mail + ")",
        "",
        what_it_edits,
        "",
        "Supported versions of HMK:",
        "v.1.02 german",
        "v.1.05 german",
        "v.0.95 german beta",
        "v.1.06 us",
        "v.1.07 us",
        "",
        "For more information please refer to readme.htm",
    };
}

std::string mail_target() {
    return "mailto:" + author_name + " <" + author_mail + ">?subject=HMKTLX";
}
