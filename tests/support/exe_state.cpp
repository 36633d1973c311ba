#include "support/exe_state.h"

#include "editor/exe/versions.h"
#include "editor/state/editor_state.h"
#include "support/exe_fixture.h"

void start_editor_state(const temp_dir& dir) {
    state = editor_state{};
    state.program_dir = dir.prefix();
    state.version_index = -1;
    init_versions();
    init_version_offsets();
    write_payloads(dir);
}
