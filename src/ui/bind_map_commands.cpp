#include <QPushButton>

#include "image/map_image.h"
#include "ui/main_window.h"

void bind_map_commands(TForm1& form) {
    const struct {
        QPushButton* button;
        void (*command)(TForm1&, QObject*);
    } bindings[] = {
        {form.Button10, GetPCXFile},
        {form.Button11, default_map},
    };
    for (const auto& binding : bindings) {
        QPushButton* button = binding.button;
        auto* command = binding.command;
        QObject::connect(button, &QPushButton::clicked, &form,
                         [&form, button, command] { form.run([&] { command(form, button); }); });
    }
}
