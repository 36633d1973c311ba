/*
 * Words the closing question and decides when loaded defaults count as an edit.
 */
#include "editor/state/unsaved_changes.h"

std::string unsaved_changes_question(const unsaved_changes& changes) {
    std::string sides;
    if (changes.basic && changes.additional) {
        sides = "the Basic Settings and the Additional Settings";
    } else if (changes.basic) {
        sides = "the Basic Settings";
    } else {
        // Having neither flag set also ends here, so the question fits only when any() is true.
        sides = "the Additional Settings";
    }
    return "You have unsaved changes in " + sides + ".\rSave all before closing?";
}

bool defaults_count_as_change(bool by_user, bool changed_before, const std::string& file_in_use) {
    // A click on unedited data with no file in use gives true && (false || false), so no change.
    return by_user && (changed_before || !file_in_use.empty());
}
