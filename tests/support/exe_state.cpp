#include "support/exe_state.h"

#include "editor/document/editor_document.h"
#include "editor/exe/versions.h"
#include "support/exe_fixture.h"

void start_document(editor_document& document, const temp_dir& dir) {
    document.context().program_dir = dir.prefix();
    init_versions(document);
    init_version_offsets(document);
    write_payloads(dir);
}
