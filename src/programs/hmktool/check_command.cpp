/*
 * Checks map files for problems and prints them, telling the outcome by the exit status. add_to
 * binds the command line to the members, so it and the parsing must come before run(), which reads
 * them. run() loads the reference if it is wanted, then takes each file in turn: read_checked
 * gives the sectors with the number to print for each, and find_way_problems gives the findings,
 * which are filtered by kind. A file that cannot be read does not stop the others.
 */
#include "programs/hmktool/check_command.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <optional>

#include "lib/map/map_text.h"
#include "lib/map/way_findings.h"
#include "lib/text/printable_text.h"
#include "programs/hmktool/data_argument.h"
#include "programs/hmktool/map_file.h"
#include "programs/hmktool/tool_files.h"
#include "programs/hmktool/usage_mistakes.h"

namespace {

// The kinds that --ignore accepts: kind_names() turns this list into the option's check, so a kind
// left out here cannot be named on the command line.
constexpr finding_kind all_kinds[] = {finding_kind::way_disagrees, finding_kind::edge_way,
                                      finding_kind::unknown_value};

std::vector<std::string> kind_names() {
    std::vector<std::string> names;
    for (finding_kind kind : all_kinds) {
        names.push_back(finding_kind_name(kind));
    }
    return names;
}

// Compares names, since the command line leaves the kinds as words.
bool is_ignored(const std::vector<std::string>& ignored, finding_kind kind) {
    return std::find(ignored.begin(), ignored.end(), finding_kind_name(kind)) != ignored.end();
}

// A map to check and where its sectors stand: the line of each in a text, the sector's own
// number in a binary file.
struct checked_map {
    sector_table sectors;
    std::vector<int> lines;
};

checked_map read_checked(const std::string& path) {
    const data_file file = read_map_file(path);
    const auto& sectors = std::get<sector_table>(file.data);
    if (file.form == data_form::map_text) {
        return {sectors, sector_line_numbers(file.text)};
    }
    // Indexed by sector number like the line numbers of a text, so run() can look up either in the
    // same way. Index 0 is filled too, which is why the size is last + 1; sector 39 is simply
    // printed as 39.
    std::vector<int> numbers(sector_table::last + 1);
    for (int sector = 0; sector <= sector_table::last; ++sector) {
        numbers[static_cast<std::size_t>(sector)] = sector;
    }
    return {sectors, numbers};
}

}  // namespace

CLI::App* check_command::add_to(CLI::App& program) {
    CLI::App* command = program.add_subcommand(
        "check",
        "List the problems of map data files or their texts, one per line as FILE:LINE: kind: "
        "message (LINE the sector's line in a text, its number 1..256 in a binary file): ways "
        "that disagree with the way back, ways off the map's edge unlike the default map's, "
        "values that name no type. Exit status 1 when anything is found, 0 when every map is "
        "clean, 2 when a file cannot be read.");
    command
        ->add_option("MAP", files_,
                     "The map data files (.BIN, 2,304 bytes) or their texts written by export")
        ->required();
    add_reference_option(*command, reference_);
    command
        ->add_option("--ignore", ignored_,
                     "Leave out the findings of a kind; may be given more than once")
        ->check(one_of(kind_names()));
    command->add_flag("-q,--quiet", quiet_, "Print no findings: the exit status alone tells");
    return command;
}

int check_command::run() {
    // Only the edge-way finding looks at the reference: left out, each map is its own
    // reference and the reference file need not exist.
    std::optional<sector_table> reference;
    if (!is_ignored(ignored_, finding_kind::edge_way)) {
        // Read once for all maps and outside the try below, so an error thrown here ends the run
        // instead of counting as one failed map.
        reference = read_reference_argument(reference_);
    }
    bool found = false;
    bool failed = false;
    for (const std::string& path : files_) {
        checked_map map;
        try {
            map = read_checked(path);
        } catch (const hmk_error& error) {
            print_error(error.what());
            failed = true;
            continue;
        }
        for (const way_finding& finding :
             find_way_problems(map.sectors, reference ? *reference : map.sectors)) {
            if (is_ignored(ignored_, finding.kind)) {
                continue;
            }
            // Set before the quiet test, because with -q the exit status is all that tells of a
            // finding.
            found = true;
            if (!quiet_) {
                std::cout << printable_text(path) << ':'
                          << map.lines[static_cast<std::size_t>(finding.sector)] << ": "
                          << finding_kind_name(finding.kind) << ": " << finding.text << '\n';
            }
        }
    }
    // An unreadable file outweighs findings: with one bad file and one with problems, the findings
    // are printed but the status is exit_usage.
    if (failed) {
        return exit_usage;
    }
    return found ? exit_findings : exit_done;
}

std::unique_ptr<tool_command> make_check_command() {
    return std::make_unique<check_command>();
}
