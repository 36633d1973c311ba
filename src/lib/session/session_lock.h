#pragma once

#include <optional>
#include <string>
#include <utility>

// The advisory lock (flock) a running editor holds on its session's lock file for as long as it
// runs: the system lets it go when the process ends, however it ends, so a start that can take
// the lock of another session's file knows that session is over. Only the lock files of the
// recovery folder take it.
class session_lock {
  public:
    // Takes the lock on the file at the path, making the file (readable by the user alone) when
    // it is missing. Nothing, at once, when another process holds it or the file cannot be
    // opened; never waits.
    static std::optional<session_lock> take(const std::string& path);

    session_lock(session_lock&& other) noexcept;
    session_lock& operator=(session_lock&& other) noexcept;
    session_lock(const session_lock&) = delete;
    session_lock& operator=(const session_lock&) = delete;
    ~session_lock();

    const std::string& path() const { return path_; }
    // Removes the lock file while the lock is still held, then lets the lock go: the session is
    // over and leaves nothing behind.
    void remove_file();

  private:
    session_lock(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    void release();

    int fd_ = -1;
    std::string path_;
};
