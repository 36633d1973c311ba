#pragma once

#include <exception>
#include <utility>

#include "editor/state/interaction.h"
#include "lib/io/io_error.h"

// The one wrapper through which every event handler runs. An I/O error ends the command at
// the byte that failed and is shown in the general error report; no exception leaves it, so
// the window goes on handling events.
template <typename Handler>
void run_handler(interaction& ui, Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (const io_error& error) {
        ui.report_error(error.what());
    } catch (const std::exception& error) {
        ui.report_error(error.what());
    }
}
