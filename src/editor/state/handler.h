#pragma once

#include <exception>
#include <utility>

#include "editor/state/interaction.h"
#include "lib/io/hmk_error.h"

// The one wrapper through which every event handler runs. An error of the editor's family
// (lib/io/hmk_error.h), such as an I/O error that ended the command at the byte that failed,
// is shown in the general error report, and so is anything else a handler lets out: no
// exception leaves it, so the window goes on handling events.
template <typename Handler>
void run_handler(interaction& ui, Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (const hmk_error& error) {
        ui.report_error(error.what());
    } catch (const std::exception& error) {
        // What the standard library raises (memory, the file system) ends a command alike.
        ui.report_error(error.what());
    }
}
