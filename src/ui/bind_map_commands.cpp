/*
 * Ties two of the form's buttons to their map commands through bind_command.
 */
#include "image/map_image.h"
#include "ui/main_window.h"

void bind_map_commands(TForm1& form) {
    bind_command(form, form.Button10, GetPCXFile);
    bind_command(form, form.Button11, default_map);
}
