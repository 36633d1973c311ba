#include <QKeySequence>

#include "editor/map/map_commands.h"
#include "editor/window/command_group.h"
#include "editor/window/window_bindings.h"

void bind_sector_commands(TForm1& form) {
    auto* commands = new command_group(form, "MapDataCommands");
    // The row of the map data file: Alt+Shift and the letter of the command, as the row above
    // takes Alt and the same letters.
    const auto key = [](Qt::Key letter) { return QKeySequence(Qt::ALT | Qt::SHIFT | letter); };
    commands->add("OpenMapData", form.Button5, open_additional, key(Qt::Key_O));
    commands->add("LoadMapDataDefaults", form.Button6, open_adefaults, key(Qt::Key_D));
    commands->add("SaveMapData", form.Button7, write_additional, key(Qt::Key_S));
    commands->add("SaveMapDataAs", form.Button8, save_as_additional, key(Qt::Key_A));
}
