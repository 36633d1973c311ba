/*
 * Compares the data of two files and prints one line for each field that differs. run() reads both
 * files before it prints, checks that they hold the same kind of data, and hands maps to
 * map_differences and basic data to basic_argument_differences. Either branch yields the same type
 * of list, so printing and the exit status depend on that list alone.
 */
#include "programs/hmktool/diff_command.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <string>
#include <variant>
#include <vector>

#include "lib/exe/basic_differences.h"
#include "lib/exe/builds.h"
#include "lib/map/map_differences.h"
#include "lib/text/text_records.h"
#include "programs/hmktool/data_argument.h"

namespace {

std::string yes_no(bool value) {
    return value ? "yes" : "no";
}

// Both files must hold basic data, or std::get throws; run() sees to that. Facts about the
// executables go in front of the mines and groups.
std::vector<field_difference> basic_argument_differences(const data_file& old_file,
                                                         const data_file& new_file) {
    const auto& before = std::get<basic_argument>(old_file.data);
    const auto& after = std::get<basic_argument>(new_file.data);
    std::vector<field_difference> differences;
    // Two executables of different builds: named first, as what explains the rest.
    if (old_file.build > 0 && new_file.build > 0 && old_file.build != new_file.build) {
        differences.push_back({"executable", "build",
                               quoted_text(known_build_of(old_file.build).label),
                               quoted_text(known_build_of(new_file.build).label)});
    }
    // Only an executable tells whether it is patched; a text does not say.
    if (before.patched && after.patched && *before.patched != *after.patched) {
        differences.push_back(
            {"executable", "patched", yes_no(*before.patched), yes_no(*after.patched)});
    }
    const auto data = basic_differences(before.settings, after.settings);
    differences.insert(differences.end(), data.begin(), data.end());
    return differences;
}

class diff_command : public tool_command {
  public:
    CLI::App* add_to(CLI::App& program) override {
        CLI::App* command = program.add_subcommand(
            "diff",
            "List what differs between two map data files, or between the mines and enemy "
            "groups of two game executables, one field a line; each file may be the binary "
            "one or the text export wrote. Exit status 1 when they differ, 0 when not.");
        command->add_option("A", before_, "The first file: map data, an executable or a text")
            ->required();
        command->add_option("B", after_, "The second file, of the same kind of data")->required();
        return command;
    }

    int run() override {
        const data_file old_file = read_data_file(before_);
        const data_file new_file = read_data_file(after_);
        const data_argument& before = old_file.data;
        const data_argument& after = new_file.data;
        // The index tells which alternative is held, not which form the file had: a map file and a
        // map text pass, and the std::get calls below then match on both sides.
        if (before.index() != after.index()) {
            throw tool_error(before_ + " and " + after_ +
                             " hold different data (map data and basic data) and cannot be "
                             "compared");
        }
        const std::vector<field_difference> differences =
            std::holds_alternative<sector_table>(before)
                ? map_differences(std::get<sector_table>(before), std::get<sector_table>(after))
                : basic_argument_differences(old_file, new_file);
        for (const field_difference& difference : differences) {
            std::cout << difference_line(difference) << '\n';
        }
        // An empty list gives the status for no differences; input that cannot be read leaves by
        // exception before this point.
        return differences.empty() ? exit_done : exit_findings;
    }

  private:
    std::string before_;
    std::string after_;
};

}  // namespace

std::unique_ptr<tool_command> make_diff_command() {
    return std::make_unique<diff_command>();
}
