#include "editor/form/main_window.h"
#include "editor/picture/map_image.h"

void bind_map_commands(TForm1& form) {
    bind_command(form, form.Button10, GetPCXFile);
    bind_command(form, form.Button11, default_map);
}
