#include "ui/main_window.h"

void bind_map_commands(TForm1& form) {
    (void)form;
}
