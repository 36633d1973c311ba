#include "editor/document/recovered_edits.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "editor/document/basic_operations.h"
#include "editor/document/editor_document.h"
#include "editor/document/sector_operations.h"
#include "editor/state/interaction.h"
#include "lib/io/background_writer.h"
#include "lib/io/byte_file.h"
#include "lib/io/byte_source.h"
#include "lib/session/recovery_folder.h"
#include "lib/session/session_lock.h"

namespace {

const std::vector<std::string> recovery_choices = {"Restore", "Discard"};
constexpr int restore_choice = 0;
constexpr int discard_choice = 1;
const std::string restore_step_text = "Restore unsaved edits";

recovery_reading read_recovery_at(const std::string& path) {
    byte_file file;
    if (!file.open(path, file_access::read_only)) {
        return {std::nullopt, std::string("it cannot be opened: ") + std::strerror(errno)};
    }
    file_source source(file);
    recovery_reading reading = read_recovery(source);
    file.close_checked();
    return reading;
}

// A file no editor could have written is kept for a look, under a name no start offers again.
void set_aside(interaction& ui, const std::string& path, const std::string& refusal) {
    const std::string aside = path + ".unreadable";
    const bool moved = ::rename(path.c_str(), aside.c_str()) == 0;
    ui.show_error("The recovery file " + path + " cannot be read: " + refusal +
                  ".\rNothing was restored from it; " +
                  (moved ? "it was set aside as " + aside + "." : "it is left as it is."));
}

// The restored side's file is known by what it held when the crashed editor last loaded or
// saved it, so that its first save asks when another program changed it since. Without a stamp
// (a file of the first version) whatever this run knew of that file goes: the save then asks,
// as for a file it cannot compare.
void remember_recovered_stamp(editor_document& document, data_side side, const std::string& file,
                              const std::optional<file_stamp>& stamp) {
    if (!file.empty()) {
        document.remember_stamp(side, file, stamp);
    }
}

// Asks about one side: true when it is answered (restored or discarded), false when kept.
template <typename Restore>
bool offer_side(interaction& ui, bool basic_side, const std::string& file, std::int64_t time,
                const Restore& restore) {
    const int answer = ui.choose(recovered_side_question(basic_side, file, time), recovery_choices);
    if (answer == restore_choice) {
        restore();
    }
    return answer == restore_choice || answer == discard_choice;
}

// Offers each side of a dead session's record; gives what is kept for the next start.
recovery_record offer_record(editor_document& document, interaction& ui,
                             const recovery_record& record) {
    recovery_record kept;
    if (const auto& basic = record.basic) {
        const bool answered = offer_side(ui, true, basic->file, basic->time, [&] {
            basic_data restored{basic->settings.mines, basic->settings.enemy_groups,
                                basic->patched};
            load_basic(document, restored, basic->file, basic->build, restore_step_text, false);
            remember_recovered_stamp(document, data_side::basic, basic->file, basic->stamp);
            document.context().loaded.basic = true;
        });
        if (!answered) {
            kept.basic = basic;
        }
    }
    if (const auto& map = record.map) {
        const bool answered = offer_side(ui, false, map->file, map->time, [&] {
            load_sectors(document, map->sectors, map->file, restore_step_text, false);
            remember_recovered_stamp(document, data_side::additional, map->file, map->stamp);
            document.context().loaded.additional = true;
        });
        if (!answered) {
            kept.map = map;
        }
    }
    return kept;
}

void offer_session(editor_document& document, interaction& ui, const std::string& folder,
                   const std::string& session) {
    // Held while the session is dealt with: another editor starting now passes it over.
    std::optional<session_lock> lock = session_lock::take(lock_path(folder, session));
    if (!lock) {
        return;  // the session still runs
    }
    const std::string path = recovery_path(folder, session);
    const recovery_reading reading = read_recovery_at(path);
    if (!reading.record) {
        set_aside(ui, path, reading.refusal);
        lock->remove_file();
        return;
    }
    const recovery_record kept = offer_record(document, ui, *reading.record);
    if (kept.empty()) {
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
            ui.show_error("The recovery file " + path +
                          " cannot be removed: " + std::strerror(errno));
            return;
        }
        lock->remove_file();
    } else if (!(kept == *reading.record)) {
        const std::string failure = replace_file_with(path, recovery_bytes(kept));
        if (!failure.empty()) {
            ui.show_error("The recovery file " + path +
                          " cannot be written with what is kept of it: " + failure);
        }
    }
}

}  // namespace

std::string recovery_time_text(std::int64_t time) {
    const auto seconds = static_cast<std::time_t>(time);
    std::tm local{};
    char text[32] = "";
    if (::localtime_r(&seconds, &local) == nullptr ||
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local) == 0) {
        return "an unknown time";
    }
    return text;
}

std::string recovered_side_question(bool basic_side, const std::string& file, std::int64_t time) {
    const std::string settings = basic_side ? "the Basic Settings" : "the Additional Settings";
    const std::string of_file = file.empty() ? " (the defaults, no file opened)" : " of " + file;
    return "An editor ended without closing and kept unsaved edits of " + settings + of_file +
           ", last changed " + recovery_time_text(time) +
           ".\rRestore them? Discard throws them away; Cancel keeps them for the next start.";
}

void offer_recovered_edits(editor_document& document, interaction& ui, const std::string& folder) {
    const sessions_in_folder found = sessions_in(folder);
    for (const std::string& session : found.lock_only) {
        if (std::optional<session_lock> lock = session_lock::take(lock_path(folder, session))) {
            lock->remove_file();
        }
    }
    for (const std::string& session : found.with_recovery) {
        offer_session(document, ui, folder, session);
    }
}
