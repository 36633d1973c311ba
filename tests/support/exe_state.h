#pragma once

#include "support/temp_dir.h"

class editor_document;

// A document for a program in the folder, with its tables of builds filled and the two
// payloads beside it; no build in use.
void start_document(editor_document& document, const temp_dir& dir);
