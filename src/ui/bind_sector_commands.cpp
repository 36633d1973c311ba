#include "ui/main_window.h"

void bind_sector_commands(TForm1& form) {
    (void)form;
}
