#pragma once

#include <fstream>
#include <sstream>
#include <string>

// Whether /dev is the kernel's devtmpfs, read from the mount table apart from the saver's own
// reading of it, for the tests that make a name in /dev.
inline bool dev_is_devtmpfs() {
    std::ifstream table("/proc/self/mountinfo");
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string field[5];
        for (std::string& one : field) {
            fields >> one;
        }
        if (field[4] == "/dev" && line.find(" - devtmpfs ") != std::string::npos) {
            return true;
        }
    }
    return false;
}
