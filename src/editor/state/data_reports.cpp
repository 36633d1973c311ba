/*
 * Keeps one pending report for each side of the data, filled in by the commands and emptied when
 * it is taken.
 */
#include "editor/state/data_reports.h"

#include <array>
#include <utility>

namespace {

// Indexed by the side's enumerator: basic is 0, additional is 1.
std::array<side_report, 2> reports;

side_report& report_of(data_side side) {
    return reports[static_cast<std::size_t>(side)];
}

}  // namespace

void report_load(data_side side, std::string step_name, bool matches_a_file) {
    side_report& report = report_of(side);
    report.step_name = std::move(step_name);
    report.loaded = true;
    report.matches_a_file = matches_a_file;
}

void report_save(data_side side) {
    side_report& report = report_of(side);
    report.saved = true;
    report.matches_a_file = true;
}

void name_step(data_side side, std::string step_name) {
    report_of(side).step_name = std::move(step_name);
}

side_report take_report(data_side side) {
    // Returns the old report and leaves a fresh one, so nothing is reported twice.
    return std::exchange(report_of(side), side_report{});
}
