#pragma once

class QComboBox;

// A type or way box marks a text typed into it that names no sector type as soon as it is
// typed: the field turns red and its tip says so, with the closest names as a hint. A name, or
// any text the program shows there (a value loaded, a sector picked), takes the mark away.
void mark_unknown_names(QComboBox* box);
