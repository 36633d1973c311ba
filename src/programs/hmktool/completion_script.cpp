/*
 * Writes a bash function that completes the program's command line, taking the words from the
 * CLI11 declarations so that the two stay in step. bash_completion_script writes the frame, and
 * write_command_case adds one case branch per command, using choices_of for the allowed values and
 * option_names for the options. The branches only set the shell variables words and options; the
 * code after them turns these into suggestions, trying words first, then options, then file names.
 */
#include "programs/hmktool/completion_script.h"

#include <CLI/CLI.hpp>
#include <sstream>
#include <vector>

namespace {

// The words an option takes when a check allows only a few ("{types,towns}" in the help).
std::string choices_of(CLI::Option& option) {
    // Only the option's first check is looked at, and its description must be a list in braces:
    // "{types,towns}" becomes "types towns". Another description gives "", which callers take as
    // no fixed choice.
    std::string words;
    try {
        words = option.get_validator(0)->get_description();
    } catch (const CLI::OptionNotFound&) {
        return "";  // an option without a check takes any value
    }
    if (words.size() < 2 || words.front() != '{' || words.back() != '}') {
        return "";
    }
    words = words.substr(1, words.size() - 2);
    for (char& c : words) {
        c = c == ',' ? ' ' : c;
    }
    return words;
}

std::string option_names(CLI::App& command) {
    std::string names;
    for (CLI::Option* option : command.get_options()) {
        if (option->get_group().empty() || !option->nonpositional()) {
            continue;  // hidden options and arguments
        }
        for (const std::string& name : option->get_snames()) {
            names += " -" + name;
        }
        for (const std::string& name : option->get_lnames()) {
            names += " --" + name;
        }
    }
    // Each name was added with a blank before it, and the first one is cut off here. The empty
    // case is kept apart because substr(1) would throw on an empty string.
    return names.empty() ? names : names.substr(1);
}

void write_command_case(CLI::App& command, std::ostream& out) {
    out << "        " << command.get_name() << ")\n";
    std::string argument_choices;
    // Collected apart from out, so that the case on $prev is written only when some option has
    // fixed choices.
    std::ostringstream value_cases;
    for (CLI::Option* option : command.get_options()) {
        const std::string choices = choices_of(*option);
        if (choices.empty()) {
            continue;
        }
        if (option->nonpositional()) {
            value_cases << "                " << option->get_name(false, true) << ") words=\""
                        << choices << "\" ;;\n";
        } else {
            // There is room for one list: if several arguments have choices, the last one's are
            // used.
            argument_choices = choices;
        }
    }
    if (!value_cases.str().empty()) {
        out << "            case \"$prev\" in\n" << value_cases.str() << "            esac\n";
    }
    out << "            options=\"" << option_names(command) << "\"\n";
    if (!argument_choices.empty()) {
        // Comes after the case on $prev in the script, so an option's values win over the
        // argument's. A word that starts with '-' leaves words empty and so gets the options.
        out << "            [ -z \"$words\" ] && [[ \"$cur\" != -* ]] && words=\""
            << argument_choices << "\"\n";
    }
    out << "            ;;\n";
}

}  // namespace

std::string bash_completion_script(CLI::App& program) {
    std::ostringstream out;
    std::string commands;
    // The empty filter asks CLI11 for all declared subcommands; without an argument the call would
    // give only those parsed from the command line.
    for (CLI::App* command : program.get_subcommands({})) {
        commands += (commands.empty() ? "" : " ") + command->get_name();
    }
    // For `--ignore=ed` bash passes the words --ignore, = and ed. With the cursor on ed, prev is
    // "=", so the script steps back one more word to find --ignore. Directly after the "=", cur is
    // emptied so that all values are offered.
    out << "# bash completion for " << program.get_name() << ", made by `" << program.get_name()
        << " --bash-completion` from its command line.\n"
        << "# Source it, or put it where bash-completion looks (~/.local/share/"
           "bash-completion/completions/"
        << program.get_name() << ").\n"
        << "_" << program.get_name() << "() {\n"
        << "    local cur=\"${COMP_WORDS[COMP_CWORD]}\" prev=\"${COMP_WORDS[COMP_CWORD-1]}\"\n"
        << "    local words=\"\" options=\"\"\n"
        // bash splits --ignore=edge at the "=": the option is the word before it.
        << "    if [ \"$cur\" = \"=\" ]; then\n"
        << "        cur=\"\"\n"
        << "    elif [ \"$prev\" = \"=\" ]; then\n"
        << "        prev=\"${COMP_WORDS[COMP_CWORD-2]}\"\n"
        << "    fi\n"
        << "    if [ \"$COMP_CWORD\" -eq 1 ]; then\n"
        << "        COMPREPLY=($(compgen -W \"" << commands << " " << option_names(program)
        << "\" -- \"$cur\"))\n"
        << "        return\n"
        << "    fi\n"
        << "    case \"${COMP_WORDS[1]}\" in\n";
    for (CLI::App* command : program.get_subcommands({})) {
        write_command_case(*command, out);
    }
    out << "    esac\n"
        << "    if [ -n \"$words\" ]; then\n"
        << "        COMPREPLY=($(compgen -W \"$words\" -- \"$cur\"))\n"
        << "    elif [[ \"$cur\" == -* ]]; then\n"
        << "        COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
        << "    else\n"
        // One name a line, so that a name with blanks stays one.
        << "        local IFS=$'\\n'\n"
        << "        COMPREPLY=($(compgen -f -- \"$cur\"))\n"
        << "    fi\n"
        << "}\n"
        << "complete -o filenames -F _" << program.get_name() << " " << program.get_name() << "\n";
    return out.str();
}
