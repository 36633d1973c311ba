#pragma once

#include <string>

// True when something of any kind stands under the name: a file, a directory, a link, a
// device. A name holding "*" or "?" is true when anything matches it.
bool file_exists(const std::string& name);

// True when the name is an existing regular file (the only kind the editor reads).
bool is_regular_file(const std::string& name);
