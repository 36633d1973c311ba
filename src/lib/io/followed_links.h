#pragma once

#include <string>

// Follows every symbolic link of the path's last name, so that a writer or a backup reaches the
// file itself and leaves the link a link. The path becomes the file a link leads to, also one
// not yet made (that file is then created). A link the kernel follows to something that has no
// name of its own (/dev/stdout to a pipe, through /proc) is kept as it is, since only the link
// leads there. False when the links go round in a circle or one cannot be read.
bool follow_links(std::string& path);
