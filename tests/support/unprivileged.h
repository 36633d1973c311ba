#pragma once

#include <functional>
#include <optional>

// Runs the work in a child process as the unprivileged user "nobody", for whom the
// permissions of folders and files count; the tests themselves run as root, who may write
// anywhere. Gives the work's result (an exception counts as false), or nothing when the
// process cannot give up its privileges. Only for tests without a window: the child is a
// fork of the test process.
std::optional<bool> run_unprivileged(const std::function<bool()>& work);
