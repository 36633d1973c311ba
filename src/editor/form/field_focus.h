#pragma once

class QWidget;

// After a value was refused: gives the field the keyboard focus with its whole text selected,
// so the user sees where to correct it and can type over it. Nothing for no field.
void point_out(QWidget* field);
