#pragma once

class QComboBox;

// The editable box offers, as the user types, the items of its list that begin with the text
// typed, letters a..z taken as A..Z, in a list under the box. The first of them (or the one
// the text names whole) stands chosen, so that Enter or Tab takes it; a click takes another.
// Until one is taken the box holds exactly what was typed; a taken item reaches the box as
// when picked from the box's own list, with the box's `textActivated`.
void complete_from_list(QComboBox* box);
