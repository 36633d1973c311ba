// The command-line rules on any arguments: the input's zero bytes separate them.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "lib/session/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            arguments.emplace_back();
        } else {
            arguments.back() += static_cast<char>(data[i]);
        }
    }
    const auto steps = command_line_steps(arguments, "/hmk/");
    // Each step takes an option and its value: never more steps than pairs of arguments.
    if (steps.size() * 2 > arguments.size()) {
        std::abort();
    }
    for (const auto& step : steps) {
        if (step.path.empty() || (step.path[0] != '/')) {
            std::abort();
        }
    }
    return 0;
}
