/*
 * Checks the program's folder for its data files and clears the document's map file name.
 */
#include "editor/window/startup.h"

#include "editor/document/editor_document.h"
#include "lib/io/file_exists.h"

int check_required_files(const std::string& program_dir) {
    int missing = 0;
    for (std::size_t i = 0; i < required_files.size(); ++i) {
        if (!file_exists(program_dir + required_files[i])) {
            // The loop runs on, so with indexes 1 and 4 missing the result is 5.
            missing = static_cast<int>(i) + 1;
        }
    }
    return missing;
}

void reset_file_state(editor_document& document) {
    document.context().map_file.clear();
}
