/*
 * An empty binding step: the form is accepted and left unchanged.
 */
#include "ui/main_window.h"

void bind_page_switching(TForm1& form) {
    (void)form;
}
