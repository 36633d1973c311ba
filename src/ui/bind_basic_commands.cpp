/*
 * Leaves the form as it is: this binding step connects nothing.
 */
#include "ui/main_window.h"

void bind_basic_commands(TForm1& form) {
    (void)form;
}
