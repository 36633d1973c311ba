/*
 * Connects four buttons to the sector map commands, so that a click runs its command inside
 * form.run with the clicked button as sender.
 */
#include <QPushButton>

#include "sectormap/map_commands.h"
#include "ui/main_window.h"

void bind_sector_commands(TForm1& form) {
    const struct {
        QPushButton* button;
        void (*command)(TForm1&, QObject*);
    } bindings[] = {
        {form.Button5, open_additional},
        {form.Button6, open_adefaults},
        {form.Button7, write_additional},
        {form.Button8, save_as_additional},
    };
    for (const auto& binding : bindings) {
        QPushButton* button = binding.button;
        auto* command = binding.command;
        // Button and command are captured by value, since the table is gone before the first
        // click. The form as context ends the connection when it is destroyed.
        QObject::connect(button, &QPushButton::clicked, &form,
                         [&form, button, command] { form.run([&] { command(form, button); }); });
    }
}
