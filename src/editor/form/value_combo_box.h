#pragma once

#include <QComboBox>

class QKeyEvent;

// An editable combo box whose list follows the text it shows: the arrow keys, the wheel and
// the opened list start from the item that text names (letters a..z taken as A..Z, as the
// pages' checks take them), or from before the first item when it names none. What the user
// typed is left as typed until they move to another item.
//
// The wheel only changes the box while it has the keyboard focus; otherwise it goes on to the
// box's parent, so pointing at a box and turning the wheel changes no value.
class value_combo_box : public QComboBox {
    Q_OBJECT
  public:
    explicit value_combo_box(QWidget* parent = nullptr);

    void showPopup() override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    void follow_shown_text();
};

// The keys that move in an open or closed box's list: Up, Down, Page Up, Page Down and F4.
bool moves_in_list(const QKeyEvent& event);

// Shows item `item` of the box, or the empty text for an item the list does not have, and
// makes it the list's current item. The program's own change runs no handler.
void show_item(QComboBox* box, int item);
