#include "editor/map/map_commands.h"
#include "editor/window/command_group.h"
#include "editor/window/window_bindings.h"

void bind_sector_commands(TForm1& form) {
    auto* commands = new command_group(form, "MapDataCommands");
    commands->add("OpenMapData", form.Button5, open_additional);
    commands->add("LoadMapDataDefaults", form.Button6, open_adefaults);
    commands->add("SaveMapData", form.Button7, write_additional);
    commands->add("SaveMapDataAs", form.Button8, save_as_additional);
}
