#pragma once

#include <chrono>
#include <string>

// An advisory lock (flock) on a file that a writer holds for its whole read, check and write,
// backup included: of two programs that save the same file, the second waits until the first
// has finished, so the file ends up with the whole data of one of them, never a part of each.
// Every writer of the editor's files takes it: hmktool for each output, the editor for each
// save. Only writers that take it are held back; a reader needs none.
//
// The lock is held by a descriptor of its own and lets go when the lock is destroyed. Taken
// before the writer opens the file, and around every open of it, since an flock stays with the
// descriptor that took it and is not let go by closing another one. A writer that replaces
// the file by a rename leaves the lock on the old file: whoever waited for it then finds the
// name leads to a new file and waits for that one's lock instead.
class file_lock {
  public:
    // How long a second writer waits before it gives up.
    static constexpr std::chrono::milliseconds default_patience{2000};

    // Holds nothing.
    file_lock() = default;
    // Takes the lock on the file the path leads to (through symbolic links), waiting up to
    // `patience` while another holder has it, and raises io_error naming the file when the
    // other holds it longer. Holds nothing where no regular file stands at the path (a new
    // file, a device, a pipe: nothing there can be mixed), or where the file system keeps no
    // locks (some network shares): the write goes on as it did before there were locks.
    explicit file_lock(const std::string& path,
                       std::chrono::milliseconds patience = default_patience);
    file_lock(file_lock&& other) noexcept;
    file_lock& operator=(file_lock&& other) noexcept;
    file_lock(const file_lock&) = delete;
    file_lock& operator=(const file_lock&) = delete;
    ~file_lock();

    bool holds() const { return fd_ >= 0; }

  private:
    void release();

    int fd_ = -1;
};
