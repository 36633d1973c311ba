#pragma once

#include <string>

class editor_document;

// The two tables of the known builds in the run's tables, filled from the library's facts.
void init_versions(editor_document& document);
void init_version_offsets(editor_document& document);

// The known build of the executable at the path (1..5), or -1 when it cannot be opened or
// matches no build. Changes nothing: a build becomes the document's only with a load or a
// save that succeeded.
int detect_version(const std::string& path);
