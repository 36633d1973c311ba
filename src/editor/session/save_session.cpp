#include "editor/session/save_session.h"

#include "editor/state/editor_state.h"
#include "lib/io/data_files.h"
#include "lib/session/session_file.h"

std::string session_file_path() {
    return state.program_dir + session_file_name;
}

void save_session() {
    // A session file that cannot be created is no reason to keep the window from closing.
    write_session_file(session_file_path(),
                       {state.basic_file, state.additional_file, state.map_file});
}
