#pragma once

#include <string>

#include "lib/io/hmk_error.h"

// A read, write, move or close that failed after a successful open. It ends the command that
// was running and is shown by the general error report of the handler wrapper. One of the
// editor's family of exceptions (lib/io/hmk_error.h).
class io_error : public hmk_error {
  public:
    explicit io_error(const std::string& text) : hmk_error(text) {}
};
