#include "tool/tool_commands.h"

std::vector<std::unique_ptr<tool_command>> all_tool_commands() {
    std::vector<std::unique_ptr<tool_command>> commands;
    return commands;
}
