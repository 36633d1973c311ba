/*
 * Rewraps the descriptions CLI11 lays out so that help keeps to a fixed width. The overrides pass
 * their text through wrapped_text, those for options and commands with the width left beside the
 * name column.
 */
#include "programs/hmktool/help_formatter.h"

#include <sstream>

namespace {

// Lines of help end here: the manual page shows each command's help as it stands, indented by
// seven columns, and must fit 80 columns too.
constexpr std::size_t help_width = 72;

}  // namespace

// Fills each input line on its own, so existing breaks and empty lines stay, while runs of blanks
// shrink to one. With width 10, "aaaa bbbb cccc" breaks before cccc, as 9 + 1 + 4 is 14. A word
// longer than width is not cut.
std::string wrapped_text(const std::string& text, std::size_t width) {
    std::string out;
    std::istringstream paragraphs(text);
    bool first_paragraph = true;
    for (std::string paragraph; std::getline(paragraphs, paragraph);) {
        out += first_paragraph ? "" : "\n";
        first_paragraph = false;
        std::istringstream words(paragraph);
        std::size_t line_length = 0;
        for (std::string word; words >> word;) {
            if (line_length > 0 && line_length + 1 + word.size() > width) {
                out += '\n';
                line_length = 0;
            } else if (line_length > 0) {
                out += ' ';
                ++line_length;
            }
            out += word;
            line_length += word.size();
        }
    }
    return out;
}

std::string help_formatter::make_description(const CLI::App* app) const {
    const std::string description = CLI::Formatter::make_description(app);
    // wrapped_text drops a closing newline, so one is put back.
    return description.empty() ? description : wrapped_text(description, help_width) + "\n";
}

std::string help_formatter::make_option_desc(const CLI::Option* option) const {
    // The column must be narrower than help_width, as the subtraction is unsigned; a column of 30
    // leaves 42.
    return wrapped_text(CLI::Formatter::make_option_desc(option), help_width - get_column_width());
}

std::string help_formatter::make_subcommand(const CLI::App* command) const {
    std::stringstream out;
    CLI::detail::format_help(
        out, command->get_display_name(true),
        wrapped_text(command->get_description(), help_width - get_column_width()),
        get_column_width());
    return out.str();
}
