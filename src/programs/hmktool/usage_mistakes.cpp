/*
 * Works out answers to mistyped commands, options and values by comparing them with the names the
 * program has registered. The first two functions read the raw argv and not the result of CLI11's
 * parse, so they can answer for a line the parser refuses. They share the work: a first argument
 * that names no command is answered by unknown_command(), and unknown_options() then returns
 * nothing. one_of() does the same for an option's value, from inside the parse.
 */
#include "programs/hmktool/usage_mistakes.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "lib/text/name_suggestions.h"

namespace {

std::vector<std::string> command_names(const CLI::App& program) {
    std::vector<std::string> names;
    // The filter that accepts everything matters: without one, get_subcommands() returns only the
    // commands already parsed from the line.
    for (const CLI::App* command : program.get_subcommands([](const CLI::App*) { return true; })) {
        names.push_back(command->get_name());
    }
    return names;
}

// Every long option the command takes, written as typed: "--output".
std::vector<std::string> long_options(const CLI::App& command) {
    // Put in by hand, so that --help is known whatever options the command registers.
    std::vector<std::string> names = {"--help"};
    for (const CLI::Option* option : command.get_options()) {
        for (const std::string& name : option->get_lnames()) {
            names.push_back("--" + name);
        }
    }
    return names;
}

// did_you_mean() for option names, which are shown bare: "did you mean --output?".
std::string bare_suggestion(const std::vector<std::string>& names) {
    std::string text = did_you_mean(names);
    // Every quote goes, not just the outer pair, so this suits only names that hold none.
    text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
    return text;
}

}  // namespace

std::optional<std::string> unknown_command(const CLI::App& program, int argc, char* argv[]) {
    // Only the first argument is judged. A line that starts with an option, such as "--help
    // exprot", gets no answer here.
    if (argc < 2 || argv[1][0] == '-') {
        return std::nullopt;
    }
    const std::string typed = argv[1];
    const std::vector<std::string> names = command_names(program);
    if (std::find(names.begin(), names.end(), typed) != names.end()) {
        return std::nullopt;
    }
    const std::string hint = did_you_mean(closest_names(typed, names));
    return "no command \"" + typed + "\"" + (hint.empty() ? "" : "; " + hint) +
           " (hmktool --help lists them)";
}

std::vector<std::string> unknown_options(const CLI::App& program, int argc, char* argv[]) {
    std::vector<std::string> answers;
    if (argc < 2) {
        return answers;
    }
    const std::string name = argv[1];
    const CLI::App* command = nullptr;
    for (const CLI::App* each : program.get_subcommands([](const CLI::App*) { return true; })) {
        if (each->get_name() == name) {
            command = each;
        }
    }
    if (command == nullptr) {
        return answers;
    }
    const std::vector<std::string> known = long_options(*command);
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        // What follows a bare "--" is positional, even when it starts with dashes.
        if (argument == "--") {
            break;
        }
        // Short options, file names and plain values are passed over. A value that itself starts
        // with "--" is still judged as an option.
        if (argument.rfind("--", 0) != 0) {
            continue;
        }
        // Cuts off an attached value: "--output=map.png" is looked up as "--output". Without an
        // equals sign find() gives npos and the whole argument is kept.
        const std::string option = argument.substr(0, argument.find('='));
        if (std::find(known.begin(), known.end(), option) == known.end()) {
            const std::string hint = bare_suggestion(closest_names(option, known));
            answers.push_back(name + ": no option " + option + (hint.empty() ? "" : "; " + hint));
        }
    }
    return answers;
}

CLI::Validator one_of(const std::vector<std::string>& choices) {
    std::string listed;
    for (const std::string& choice : choices) {
        listed += (listed.empty() ? "" : ",") + choice;
    }
    // The lambda holds its own copies of the choices and their list, since the validator outlives
    // this call. An empty string returned means the value is accepted; any other text is the
    // refusal.
    return CLI::Validator(
        [choices, listed](std::string& value) -> std::string {
            if (std::find(choices.begin(), choices.end(), value) != choices.end()) {
                return {};
            }
            // A hint that names most of the choices ("7" for 1..4) tells nothing.
            const std::vector<std::string> closest = closest_names(value, choices);
            // Of four choices, two close ones still give a hint (4 > 4 is false), three give none
            // (6 > 4).
            const std::string hint =
                closest.size() * 2 > choices.size() ? std::string() : did_you_mean(closest);
            return value + " not in {" + listed + "}" + (hint.empty() ? "" : "; " + hint);
        },
        "{" + listed + "}");
}
