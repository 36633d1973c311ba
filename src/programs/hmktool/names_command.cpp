/*
 * Prints the library's name tables with the numbers that the data texts accept in place of the
 * names. The optional list argument, checked during parsing, selects one table; left empty, it
 * gives both.
 */
#include "programs/hmktool/names_command.h"

#include <CLI/CLI.hpp>

#include <iomanip>
#include <iostream>
#include <span>
#include <string>
#include "programs/hmktool/usage_mistakes.h"

#include "lib/exe/basic_data.h"
#include "lib/map/sector_types.h"

namespace {

void list_names(std::span<const std::string> names, std::ostream& out) {
    // The position in the table is the number itself, so the order of the names is part of their
    // meaning. Numbers are set four wide: 7 comes out as three spaces and the digit.
    for (std::size_t value = 0; value < names.size(); ++value) {
        out << std::setw(4) << value << "  " << names[value] << '\n';
    }
}

class names_command : public tool_command {
  public:
    CLI::App* add_to(CLI::App& program) override {
        CLI::App* command = program.add_subcommand(
            "names",
            "List the names a text written by export takes, each with its number: the sector "
            "types, which are also the values of the four ways, and the towns a mine belongs "
            "to.");
        command->add_option("LIST", list_, "Only this list: types or towns")
            ->check(one_of({"types", "towns"}));
        return command;
    }

    int run() override {
        // Headings are needed only to tell two lists apart. A single list is printed bare, so its
        // output holds nothing but number and name lines.
        const bool headed = list_.empty();
        if (list_.empty() || list_ == "types") {
            if (headed) {
                std::cout << "Sector types and way values (type=, north=, east=, south=, "
                             "west=), by name in quotes or by number:\n";
            }
            list_names(sector_type_names, std::cout);
        }
        if (list_.empty() || list_ == "towns") {
            if (headed) {
                std::cout << "\nTowns (a mine's town=), by name in quotes or by number:\n";
            }
            list_names(town_names, std::cout);
        }
        return exit_done;
    }

  private:
    std::string list_;
};

}  // namespace

std::unique_ptr<tool_command> make_names_command() {
    return std::make_unique<names_command>();
}
