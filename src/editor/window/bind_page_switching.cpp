/*
 * Sends page changes and map clicks through form.run to their handlers, then adds the map's keys.
 * The form is each connection's context, so Qt drops them with it.
 */
#include <QTabWidget>

#include "editor/form/map_view.h"
#include "editor/window/map_keyboard.h"
#include "editor/window/page_switching.h"
#include "editor/window/window_bindings.h"

void bind_page_switching(TForm1& form) {
    QObject::connect(form.PageControl1, &QTabWidget::currentChanged, &form,
                     [&form] { form.run([&form] { set_mode(form); }); });
    QObject::connect(form.Image1, &map_view::clicked, &form,
                     [&form](QPoint at) { form.run([&form, at] { get_coords(form, at); }); });
    bind_map_keyboard(form);
}
