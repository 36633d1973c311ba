#include "editor/picture/map_image.h"
#include "editor/window/main_window.h"

void bind_map_commands(TForm1& form) {
    bind_command(form, form.Button10, GetPCXFile);
    bind_command(form, form.Button11, default_map);
}
