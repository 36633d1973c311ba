#pragma once

#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
class Validator;
}  // namespace CLI

// Answers to the mistakes of a command line, each naming what was probably meant.

// "no command \"exprot\"; did you mean \"export\"?" when the first argument names no command
// (and is no option); nothing otherwise.
std::optional<std::string> unknown_command(const CLI::App& program, int argc, char* argv[]);

// "export: no option --otuput; did you mean --output?" for each long option of the chosen
// command's line that the command does not take; empty when there is none.
std::vector<std::string> unknown_options(const CLI::App& program, int argc, char* argv[]);

// A check that the value is one of `choices`, whose refusal names the closest ones ("edg not in
// {way-disagrees,edge-way,unknown-value}; did you mean \"edge-way\"?").
CLI::Validator one_of(const std::vector<std::string>& choices);
