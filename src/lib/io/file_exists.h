#pragma once

#include <string>

// True when something of any kind stands under the name: a file, a directory, a link, a
// device. A name holding "*" or "?" is true when anything matches it.
bool file_exists(const std::string& name);
