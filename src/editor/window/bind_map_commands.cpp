#include "editor/picture/map_image.h"
#include "editor/window/command_group.h"
#include "editor/window/window_bindings.h"

void bind_map_commands(TForm1& form) {
    auto* commands = new command_group(form, "MapPictureCommands");
    commands->add("LoadMapPicture", form.Button10, GetPCXFile);
    commands->add("DefaultMapPicture", form.Button11, default_map);
}
