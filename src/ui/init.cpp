#include <QLabel>
#include <QPushButton>

#include "core/declarations.h"
#include "core/file_exists.h"
#include "core/messages.h"
#include "core/startup.h"
#include "core/text_helpers.h"
#include "exe/basic_startup.h"
#include "sectormap/sector_types.h"
#include "ui/links.h"
#include "ui/main_window.h"

bool TForm1::init() {
    state.program_dir = directory_of(launch_.program_path);
    fill_sector_types();
    fill_information_page(*this);
    reset_file_state();
    state.last_error = check_required_files();
    if (state.last_error != 0) {
        show_startup_message(ui(), static_cast<unsigned>(state.last_error));
        close();
        return false;
    }
    // From here on the window is the running editor, and its close writes the session file.
    started_ = true;
    // A default file that ends early stops start-up at that step, reported like any I/O error.
    run([this] {
        // step 7: the map picture
        init_basic_settings(*this);
        // step 9: the sector defaults
        state.edit_mode = 0;
        Label26->hide();
        // step 12: the first page
        Button13->setEnabled(file_exists(state.program_dir + session_file_name));
        // step 14: the command line
    });
    return true;
}
