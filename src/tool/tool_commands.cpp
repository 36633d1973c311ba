/*
 * Builds the list of tool commands: a single convert command, owned by the list returned.
 */
#include "tool/tool_commands.h"

#include "tool/convert_command.h"

std::vector<std::unique_ptr<tool_command>> all_tool_commands() {
    std::vector<std::unique_ptr<tool_command>> commands;
    commands.push_back(make_convert_command());
    return commands;
}
