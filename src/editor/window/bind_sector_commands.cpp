#include "editor/form/main_window.h"
#include "editor/map/map_commands.h"

void bind_sector_commands(TForm1& form) {
    bind_command(form, form.Button5, open_additional);
    bind_command(form, form.Button6, open_adefaults);
    bind_command(form, form.Button7, write_additional);
    bind_command(form, form.Button8, save_as_additional);
}
