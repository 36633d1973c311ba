#pragma once

#include <string>

// The known build of the executable at the path (1..5), or -1 when it cannot be opened or
// matches no build. Changes nothing: a build becomes the document's only with a load or a
// save that succeeded.
int detect_version(const std::string& path);
