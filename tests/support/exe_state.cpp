/*
 * Points the document's program folder at the test directory and writes both payloads there.
 */
#include "support/exe_state.h"

#include "editor/document/editor_document.h"
#include "support/exe_fixture.h"

void start_document(editor_document& document, const temp_dir& dir) {
    document.context().program_dir = dir.prefix();
    write_payloads(dir);
}
