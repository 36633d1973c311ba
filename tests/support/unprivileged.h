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
