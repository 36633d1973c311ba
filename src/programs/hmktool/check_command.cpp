#include "programs/hmktool/check_command.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>

#include "lib/map/way_findings.h"
#include "programs/hmktool/map_file.h"

namespace {

constexpr finding_kind all_kinds[] = {finding_kind::way_disagrees, finding_kind::edge_way,
                                      finding_kind::unknown_value};

std::vector<std::string> kind_names() {
    std::vector<std::string> names;
    for (finding_kind kind : all_kinds) {
        names.push_back(finding_kind_name(kind));
    }
    return names;
}

bool is_ignored(const std::vector<std::string>& ignored, finding_kind kind) {
    return std::find(ignored.begin(), ignored.end(), finding_kind_name(kind)) != ignored.end();
}

}  // namespace

CLI::App* check_command::add_to(CLI::App& program) {
    CLI::App* command = program.add_subcommand(
        "check",
        "List the problems of a map data file or its text, one per line: ways that disagree with "
        "the way "
        "back, ways off the map's edge unlike the default map's, values that name no type. "
        "Exit status 1 when anything is found, 0 when the map is clean.");
    add_map_options(*command, file_, reference_);
    command
        ->add_option("--ignore", ignored_,
                     "Leave out the findings of a kind; may be given more than once")
        ->check(CLI::IsMember(kind_names()));
    return command;
}

int check_command::run() {
    const sector_table sectors = read_map_argument(file_);
    // Only the edge-way finding looks at the reference: left out, a map is its own reference
    // and the reference file need not exist.
    const sector_table reference = is_ignored(ignored_, finding_kind::edge_way)
                                       ? sectors
                                       : read_reference_argument(reference_);
    bool found = false;
    for (const way_finding& finding : find_way_problems(sectors, reference)) {
        if (!is_ignored(ignored_, finding.kind)) {
            std::cout << finding_kind_name(finding.kind) << ": " << finding.text << '\n';
            found = true;
        }
    }
    return found ? exit_findings : exit_done;
}

std::unique_ptr<tool_command> make_check_command() {
    return std::make_unique<check_command>();
}
