#pragma once

#include <string>

namespace CLI {
class App;
}

// The bash completion of hmktool, made from the command line the program declares: its
// commands, each command's options, and the values of an option or argument that takes one
// of a few words (check --ignore, names LIST); everything else completes as a file name.
// `hmktool --bash-completion` prints it, and the build puts it beside the program.
std::string bash_completion_script(CLI::App& program);
