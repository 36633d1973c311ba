#pragma once

#include <string>

// True when both names lead to one file on disk (the same device and inode), through links and
// hard links alike; false when either cannot be looked at.
bool same_file(const std::string& a, const std::string& b);
