#pragma once

#include <memory>

#include "programs/hmktool/tool_command.h"

// `hmktool merge BASE OURS THEIRS -o OUT`: two changes of one map, or of one executable's
// mines and groups, merged field by field into OUT in the form OURS has; git's merge driver.
std::unique_ptr<tool_command> make_merge_command();
