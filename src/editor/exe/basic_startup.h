#pragma once

struct editor_parts;

// Sets up the basic side at start-up: the tables of builds, groups, towns and mines, the
// page's lists, and the defaults from tlx_mine.dat and tlx_basic.dat beside the program.
// A default file that cannot be opened is reported and its table keeps its start values.
void init_basic_settings(const editor_parts& parts);
