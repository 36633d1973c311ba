#pragma once

#include <string>

#include "lib/io/data_files.h"

class editor_document;

// 0 when all six data files exist in the program's folder, else the code of the last missing
// one.
int check_required_files(const std::string& program_dir);

// Forget the map picture in use and refill the table of known builds. The data's files are
// none yet: the document starts without them.
void reset_file_state(editor_document& document);
