#pragma once

#include <CLI/CLI.hpp>
#include <string>

// CLI11's help with every description wrapped to fit 80 columns, as a terminal shows it and
// as the manual page shows it indented: the program's and each command's description at the margin,
// an option's or a command's beside its name, continued under the description's column.
class help_formatter : public CLI::Formatter {
  public:
    std::string make_description(const CLI::App* app) const override;
    std::string make_option_desc(const CLI::Option* option) const override;
    std::string make_subcommand(const CLI::App* command) const override;
};

// The text wrapped at blanks into lines of at most `width` characters, joined by newlines.
std::string wrapped_text(const std::string& text, std::size_t width);
