#include "editor/session/save_session.h"

#include "editor/state/editor_state.h"
#include "lib/io/byte_file.h"
#include "lib/io/byte_source.h"
#include "lib/io/data_files.h"
#include "lib/session/remembered_session.h"
#include "lib/session/session_file.h"

std::string session_file_path() {
    return state.program_dir + session_file_name;
}

void save_session() {
    const std::string path = session_file_path();
    // A side the user loaded nothing into keeps its entry of the previous session file.
    session_entries previous;
    byte_file file;
    if (!state.loaded.all() && file.open_for_reading(path)) {
        file_source source(file);
        previous = last_session_entries(source);
        close_checked(file);
    }
    // A session file that cannot be created is no reason to keep the window from closing.
    write_session_file(path,
                       files_to_remember({state.basic_file, state.additional_file, state.map_file},
                                         state.loaded, previous));
}
