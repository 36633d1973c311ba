#pragma once

#include <stdexcept>
#include <string>

// The one exception type of the editor: a read, write, move or close that failed after a
// successful open. It ends the command that was running and is shown by the general error
// report of the handler wrapper.
class io_error : public std::runtime_error {
  public:
    explicit io_error(const std::string& text) : std::runtime_error(text) {}
};
