#include <QKeySequence>

#include "editor/picture/map_image.h"
#include "editor/window/command_group.h"
#include "editor/window/window_bindings.h"

void bind_map_commands(TForm1& form) {
    auto* commands = new command_group(form, "MapPictureCommands");
    // P for the picture: Ctrl+M already shows the map data.
    commands->add("LoadMapPicture", form.Button10, GetPCXFile, QKeySequence(Qt::CTRL | Qt::Key_P));
    commands->add("DefaultMapPicture", form.Button11, default_map,
                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
}
