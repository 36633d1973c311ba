#pragma once

#include <functional>
#include <optional>
#include <string>

// Runs the work in a child process as the unprivileged user "nobody", for whom the
// permissions of folders and files count; the tests themselves run as root, who may write
// anywhere. Gives the work's result (an exception counts as false), or nothing when the
// process cannot give up its privileges or that user cannot enter the temporary folder the
// tests' files lie in (the reason is printed). Only for tests without a window: the child is
// a fork of the test process.
std::optional<bool> run_unprivileged(const std::function<bool()>& work);

// The first folder on the way to `path`, from the root down, that a user other than its owner
// may not enter (as a clone in root's home folder, mode 700); empty when every folder on the
// way may be entered.
std::string folder_others_cannot_enter(const std::string& path);

// While it lives, the calling thread holds no power over file permissions (root's
// CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH): a file counts with its mode bits for root too, so
// a test with a window, which cannot fork, can make a file root may write but not read. The
// power belongs to the thread; others keep theirs. For anyone but root it changes nothing.
class file_permissions_count {
  public:
    file_permissions_count();
    ~file_permissions_count();
    file_permissions_count(const file_permissions_count&) = delete;
    file_permissions_count& operator=(const file_permissions_count&) = delete;
    // False when the thread's powers could not be changed (the reason is printed).
    bool in_force() const { return in_force_; }

  private:
    bool in_force_ = false;
    bool dropped_ = false;
};
