#pragma once

class QGroupBox;
class editor_document;

// "9 sectors chosen": a small label at the foot of the sector box on "Additional Settings", under
// the enemy counts, where no documented control stands. It shows while sectors are chosen
// besides the current one, and is hidden otherwise, so the page looks as designed until then.
void add_chosen_count(QGroupBox& box, const editor_document& document);
