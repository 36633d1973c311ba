/*
 * Both functions take the form and do nothing with it.
 */
#include "ui/main_window.h"

void bind_session_commands(TForm1& form) {
    (void)form;
}

void on_main_window_close(TForm1& form) {
    (void)form;
}
