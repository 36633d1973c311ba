/*
 * Compares the stamp the document remembers for a side's file with what is on disk now, and turns
 * a difference into a question. outside_change just reports it, while
 * may_write_over_outside_change is the gate a save passes before writing. Answers are positions in
 * the list of buttons given, and anything else is taken as a cancel.
 */
#include "editor/document/outside_change.h"

#include "editor/document/editor_document.h"
#include "editor/state/interaction.h"
#include "lib/io/same_file.h"

namespace {

const char* side_title(data_side side) {
    return side == data_side::basic ? "the Basic Settings" : "the Additional Settings";
}

bool is_file_in_use(const editor_document& document, data_side side, const std::string& path) {
    const std::string& in_use = document.file(side);
    // The names are compared first; same_file then catches another path to the same file. With no
    // file in use nothing matches, and the save goes on without a question.
    return !in_use.empty() && (path == in_use || same_file(path, in_use));
}

// Why a change of the file in use cannot be ruled out, or nothing when it can be told: there
// is a stamp to compare with, or nothing a save could lose stands at the name (what is no
// regular file the save refuses as it always does).
std::optional<std::string> change_unknown(const editor_document& document, data_side side,
                                          const file_look& now) {
    // Tested before the missing stamp, so when both apply the user is told about the read failure.
    if (now.what == file_look::found::unreadable) {
        return "the file could not be read to check for outside changes: " + now.unreadable;
    }
    if (now.what == file_look::found::file && !document.stamp(side)) {
        return "the editor does not know what the file held when its data was loaded, so it "
               "cannot check for outside changes";
    }
    return std::nullopt;
}

}  // namespace

std::optional<file_stamp> outside_change(const editor_document& document, data_side side) {
    const auto known = document.stamp(side);
    if (!known) {
        return std::nullopt;
    }
    const auto now = stamp_of(document.file(side));
    if (!now || !holds_other_bytes(*known, *now)) {
        return std::nullopt;
    }
    return now;
}

bool may_write_over_outside_change(editor_document& document, interaction& ui, data_side side,
                                   const std::string& path, const std::function<void()>& reload) {
    if (!is_file_in_use(document, side, path)) {
        return true;
    }
    const std::string title = side_title(side);
    // Looks at the name in use rather than at path, since the stamp is stored under that name; the
    // messages still show the path the save was given.
    const file_look now = look_at_file(document.file(side));
    if (const auto unknown = change_unknown(document, side, now)) {
        return ui.choose(path + ": " + *unknown + ".\rOverwrite: save " + title +
                             " over it.\rCancel: leave the file as it is.",
                         {"Overwrite"}) == 0;
    }
    const auto known = document.stamp(side);
    if (!now.stamp || !known || !holds_other_bytes(*known, *now.stamp)) {
        return true;
    }
    // This is the state the question describes. If the file changes again while the question is
    // open, the later change is not the one recorded as asked about.
    const file_stamp changed = *now.stamp;
    const int answer =
        ui.choose(path + ": another program has changed it since the editor loaded or saved it.\r" +
                      "Reload: show what it holds now in " + title + " (Undo goes back).\r" +
                      "Overwrite: save " + title + " over it.\rCancel: leave the file as it is.",
                  {"Reload", "Overwrite"});
    if (answer == 0) {
        reload();
        // False stops the save after a reload, so the caller writes nothing.
        return false;
    }
    if (answer != 1) {
        // The user has seen this change: it is not offered for reloading again.
        document.set_asked_about(side, changed);
    }
    return answer == 1;
}

// Only asks; the caller has to do the reload.
bool offer_reload(interaction& ui, data_side side, const std::string& path) {
    return ui.choose(path + ": another program has changed it.\rReload it into " +
                         side_title(side) +
                         "? (Undo goes back.)\rCancel keeps what the editor shows; a save "
                         "then asks before it writes over the file.",
                     {"Reload"}) == 0;
}
