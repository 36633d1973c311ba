#include "programs/hmktool/tool_commands.h"

#include "programs/hmktool/check_command.h"
#include "programs/hmktool/convert_command.h"
#include "programs/hmktool/diff_command.h"
#include "programs/hmktool/export_command.h"
#include "programs/hmktool/import_command.h"
#include "programs/hmktool/info_command.h"
#include "programs/hmktool/merge_command.h"
#include "programs/hmktool/names_command.h"
#include "programs/hmktool/render_command.h"
#include "programs/hmktool/textconv_command.h"

std::vector<std::unique_ptr<tool_command>> all_tool_commands() {
    std::vector<std::unique_ptr<tool_command>> commands;
    // What a file is and holds, and its readable text form.
    commands.push_back(make_info_command());
    commands.push_back(make_export_command());
    commands.push_back(make_import_command());
    // What differs between two maps or two executables' basic data, and the names texts take.
    commands.push_back(make_diff_command());
    commands.push_back(make_names_command());
    // For git: two changes of one map or one executable's basic data merged (its merge
    // driver), and the text it diffs for any file (its textconv driver).
    commands.push_back(make_merge_command());
    commands.push_back(make_textconv_command());
    // A map data file's problems, and the map drawn with its data.
    commands.push_back(make_check_command());
    commands.push_back(make_render_command());
    // A map picture as PPM, PNG or BMP.
    commands.push_back(make_convert_command());
    return commands;
}
