#include "editor/session/save_session.h"

#include "editor/document/editor_document.h"
#include "lib/io/byte_file.h"
#include "lib/io/byte_source.h"
#include "lib/io/data_files.h"
#include "lib/session/remembered_session.h"
#include "lib/session/session_file.h"

std::string session_file_path(const editor_document& document) {
    return document.context().program_dir + session_file_name;
}

void save_session(const editor_document& document) {
    const std::string path = session_file_path(document);
    const run_context& context = document.context();
    // A side the user loaded nothing into keeps its entry of the previous session file.
    session_entries previous;
    byte_file file;
    if (!context.loaded.all() && file.open_for_reading(path)) {
        file_source source(file);
        previous = last_session_entries(source);
        close_checked(file);
    }
    // A session file that cannot be created is no reason to keep the window from closing.
    write_session_file(path,
                       files_to_remember({document.file(data_side::basic),
                                          document.file(data_side::additional), context.map_file},
                                         context.loaded, previous));
}
