#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "support/child_process.h"

namespace {

// The symbols `nm` lists for a file, in its portable format ("name type value size"), whose
// type letter is one of `types`.
std::set<std::string> symbols(const std::vector<std::string>& options, const std::string& file,
                              const std::string& types) {
    std::vector<std::string> line = {HMK_NM, "--format=posix"};
    line.insert(line.end(), options.begin(), options.end());
    line.push_back(file);
    const process_result listed = run_process(line);
    EXPECT_EQ(listed.status, 0) << file << ": " << listed.err;
    std::set<std::string> found;
    std::istringstream lines(listed.out);
    std::string line_text;
    while (std::getline(lines, line_text)) {
        // An archive's member names stand alone on their lines and have no type.
        std::istringstream words(line_text);
        std::string name;
        std::string type;
        if (words >> name >> type && type.size() == 1 && types.find(type[0]) != std::string::npos) {
            found.insert(name);
        }
    }
    return found;
}

// Functions and data defined once: not inline functions or template instances, which every
// user may hold and the loader makes one.
const std::string defined_once = "TDBR";

}  // namespace

// Every table of the library exists once in a process: hmktool holds the whole library and
// lends it to its Qt module, which defines none of it and takes what it calls from hmktool.
TEST(hmktool_qt_module, takes_the_library_from_hmktool_and_holds_no_copy_of_it) {
    const auto library = symbols({"--defined-only", "--extern-only"}, HMK_LIBRARY, defined_once);
    ASSERT_FALSE(library.empty());
    const auto in_module = symbols({"--defined-only"}, HMK_QT_MODULE, "TtDdBbRr");
    const auto module_needs = symbols({"--undefined-only", "--dynamic"}, HMK_QT_MODULE, "U");
    const auto hmktool_lends = symbols({"--defined-only", "--dynamic"}, HMKTOOL, defined_once);

    int taken_from_hmktool = 0;
    for (const std::string& symbol : library) {
        EXPECT_EQ(in_module.count(symbol), 0U) << symbol << " has a copy in the module";
        if (module_needs.count(symbol) != 0) {
            ++taken_from_hmktool;
            EXPECT_EQ(hmktool_lends.count(symbol), 1U) << symbol << " is not lent by hmktool";
        }
    }
    // The module draws with the library's grid and reads pictures with its decoder.
    EXPECT_GT(taken_from_hmktool, 0);
}
