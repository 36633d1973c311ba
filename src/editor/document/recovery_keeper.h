#pragma once

#include <QObject>
#include <QTimer>
#include <array>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "editor/document/side_data.h"
#include "lib/session/recovery_file.h"
#include "lib/session/session_lock.h"

class background_writer;
class editor_document;

// Keeps the unsaved edits of this editing session in its recovery file, so that an editor
// ended by a crash, a kill or a power cut loses none of them: every committed change of the
// document (an undo step pushed, an undo, a redo, a load, a save) brings a write within
// `delay_ms`, coalesced with the changes that follow it, of the sides that hold unsaved edits.
// The bytes are put together on the window's thread and written on a thread of their own by
// the safe writer, so the window never waits for the disk and a kill during a write leaves the
// previous file whole. A session with nothing unsaved has no recovery file.
//
// The session holds the lock of its lock file (lib/session/session_lock.h) from its first
// write to its end; a clean close removes both files.
class recovery_keeper : public QObject {
  public:
    // Told once when keeping the edits fails, and again only after a write has succeeded
    // since: what failed, as the user reads it.
    using failure_report = std::function<void(const std::string& text)>;

    static constexpr int delay_ms = 500;

    // Child of the document. Without a folder (no home folder to put it in) nothing can be kept;
    // the first unsaved edit reports that.
    recovery_keeper(editor_document& document, std::optional<std::string> folder,
                    failure_report report);
    ~recovery_keeper() override;
    recovery_keeper(const recovery_keeper&) = delete;
    recovery_keeper& operator=(const recovery_keeper&) = delete;

    // Writes what the document holds now, and returns once it is on the disk.
    void write_now();
    // The editor closes as the user asked: the session's files go now, and nothing is written
    // after.
    void end_cleanly();
    // This session's recovery file; empty without a folder.
    std::string recovery_file() const;
    // The clock that stamps a side's last change, seconds since 1970.
    void set_clock(std::function<std::int64_t()> clock) { clock_ = std::move(clock); }

  private:
    void schedule();
    void hand_over();
    std::optional<recovery_record> record_now();
    void take_lock();
    void written(const std::string& failure);

    editor_document& document_;
    std::optional<std::string> folder_;
    std::string session_;
    failure_report report_;
    std::function<std::int64_t()> clock_ = [] {
        return static_cast<std::int64_t>(std::time(nullptr));
    };
    QTimer delay_;
    // What each side held at the last write, and when it changed to that.
    std::array<std::optional<side_state>, 2> last_written_;
    std::array<std::int64_t, 2> changed_at_{};
    std::optional<session_lock> lock_;
    bool ended_ = false;
    bool failing_ = false;
    std::unique_ptr<background_writer> writer_;
};
