#include "editor/window/startup.h"

#include "editor/exe/versions.h"
#include "editor/state/editor_state.h"
#include "lib/io/file_exists.h"

int check_required_files() {
    int missing = 0;
    for (std::size_t i = 0; i < required_files.size(); ++i) {
        if (!file_exists(state.program_dir + required_files[i])) {
            missing = static_cast<int>(i) + 1;
        }
    }
    return missing;
}

void reset_file_state() {
    state.basic_file.clear();
    state.additional_file.clear();
    state.version_index = -1;
    init_versions();
    state.map_file.clear();
}
