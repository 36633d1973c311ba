#pragma once

#include <cstdint>
#include <string>

#include "lib/session/recovery_file.h"

class editor_document;
class interaction;

// What start-up does with the recovery files of editing sessions that ended without closing
// (a crash, a kill, a logout, a power cut): once the window shows, each side of each such
// session is offered, naming its file and the time of its last change. "Restore" puts the side
// back as one undo step, the way a load would, and leaves it unsaved so that it can be saved;
// "Discard" drops it; Cancel keeps it for the next start. A file with no side left is removed.
// A session that still runs holds its lock and is passed over; a recovery file that cannot be
// read is named, set aside as NAME.unreadable and never trusted. The lock files of sessions that
// ended with nothing unsaved are removed.
void offer_recovered_edits(editor_document& document, interaction& ui, const std::string& folder);

// The question for one side of a dead session.
std::string recovered_side_question(bool basic_side, const std::string& file, std::int64_t time);

// The time of a side's last change as the questions show it, in local time: "2026-12-18 06:41".
std::string recovery_time_text(std::int64_t time);
