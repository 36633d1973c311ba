#include "editor/form/list_completion.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "editor/form/qt_text.h"
#include "editor/form/value_combo_box.h"
#include "lib/text/name_offers.h"
#include "lib/text/text_helpers.h"

namespace {

// The box's items as they are offered for the text typed: those it begins, then those holding it
// further in. The items keep their data, so the offered list draws them as the box's own does.
class offered_order : public QSortFilterProxyModel {
  public:
    offered_order(QAbstractItemModel* items, QObject* parent) : QSortFilterProxyModel(parent) {
        setSourceModel(items);
        sort(0);
    }

    void offer_for(const QString& typed) {
        const QAbstractItemModel* items = sourceModel();
        std::vector<std::string> names;
        for (int row = 0; row < items->rowCount(); ++row) {
            names.push_back(from_qt(items->index(row, 0).data().toString()));
        }
        rank_.assign(names.size(), -1);
        int rank = 0;
        for (const std::size_t row : names_holding(from_qt(typed), names)) {
            rank_[row] = rank++;
        }
        invalidate();
    }

  protected:
    bool filterAcceptsRow(int row, const QModelIndex&) const override { return rank_of(row) >= 0; }
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override {
        return rank_of(left.row()) < rank_of(right.row());
    }

  private:
    int rank_of(int row) const {
        return row >= 0 && static_cast<std::size_t>(row) < rank_.size()
                   ? rank_[static_cast<std::size_t>(row)]
                   : -1;
    }

    std::vector<int> rank_;
};

// The offered item Enter and Tab take: the one the typed text names whole, else the first.
int offered_row(const QCompleter& completer) {
    const QAbstractItemModel* offered = completer.completionModel();
    const std::string typed = from_qt(completer.completionPrefix());
    for (int row = 0; row < offered->rowCount(); ++row) {
        if (same_text_ignoring_case(from_qt(offered->index(row, 0).data().toString()), typed)) {
            return row;
        }
    }
    return 0;
}

// The list of offered items, shown under the box while the user types, and the keys that
// answer it there.
//
// Qt's list is a popup that takes the keyboard and the mouse while it is open: a click on
// another field would only close it. Here it is a window that takes neither, so the keys stay
// in the box and a click lands where it is aimed, as in any field; the keys the list answers
// are caught on their way to the box. Qt would also write each item chosen in the list into
// the box, where it would stand unstored until taken: the choice is made quietly instead and
// reaches the box only when taken, through the completer as a click on it does.
class offered_items : public QObject {
  public:
    offered_items(QComboBox* box, QCompleter* completer, const item_look& look)
        : QObject(completer), box_(box), completer_(completer), list_(completer->popup()) {
        list_->setWindowFlags(Qt::ToolTip | Qt::WindowDoesNotAcceptFocus);
        // The list is a window of its own: it takes the box's font, not the desktop's.
        list_->setFont(box->font());
        if (look) {
            list_->setItemDelegate(look(list_));
        }
        list_->installEventFilter(this);
        box->installEventFilter(this);
        box->lineEdit()->installEventFilter(this);
        const QAbstractItemModel* offered = completer->completionModel();
        connect(offered, &QAbstractItemModel::modelReset, this, [this] { choose_offered(); });
        connect(offered, &QAbstractItemModel::layoutChanged, this, [this] { choose_offered(); });
        // The list goes with the focus: a click on another field, Tab, another window.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* before, QWidget* now) {
            if (!list_->isVisible() || now == box_ || now == box_->lineEdit()) {
                return;
            }
            list_->hide();
            // The completer holds back the box's loss of the focus while its list is open, as
            // its own popup list would take the focus only for a while: the box is told now,
            // so that its text cursor stops.
            if (before == box_ || before == box_->lineEdit()) {
                QFocusEvent lost(QEvent::FocusOut, Qt::OtherFocusReason);
                QCoreApplication::sendEvent(before, &lost);
            }
        });
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == list_) {
            if (event->type() == QEvent::Show) {
                choose_offered();
                // A press anywhere else closes the list, also where the focus stays: on the
                // map, on a page's empty ground.
                qApp->installEventFilter(this);
            } else if (event->type() == QEvent::Hide) {
                qApp->removeEventFilter(this);
            }
            return false;
        }
        if (event->type() == QEvent::MouseButtonPress) {
            if (!inside_list_or_box(watched)) {
                list_->hide();
            }
            return false;
        }
        if (!list_->isVisible()) {
            return false;
        }
        switch (event->type()) {
            case QEvent::ShortcutOverride:
                // Escape and Enter close the list before they are any of the window's keys.
                if (answers(*static_cast<QKeyEvent*>(event))) {
                    event->accept();
                    return true;
                }
                return false;
            case QEvent::KeyPress:
                return key_pressed(*static_cast<QKeyEvent*>(event));
            default:
                return false;
        }
    }

  private:
    static bool answers(const QKeyEvent& key) {
        switch (key.key()) {
            case Qt::Key_Escape:
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
                return true;
            default:
                return false;
        }
    }

    bool inside_list_or_box(QObject* watched) const {
        auto* widget = qobject_cast<QWidget*>(watched);
        return widget != nullptr && (widget == list_ || list_->isAncestorOf(widget) ||
                                     widget == box_ || box_->isAncestorOf(widget));
    }

    // True when the key has done all it does.
    bool key_pressed(const QKeyEvent& key) {
        if (key.key() == Qt::Key_Down || key.key() == Qt::Key_Up) {
            // The arrows move the choice in the offered list; the text stays as typed.
            move_choice(key.key() == Qt::Key_Down ? 1 : -1);
            return true;
        }
        if (moves_in_list(key)) {
            // The box moves in its whole list from the typed text, as it always does.
            list_->hide();
            return false;
        }
        switch (key.key()) {
            case Qt::Key_Escape:
                list_->hide();
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                take_chosen();
                return true;
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
                // Taken, and the focus goes on to the next field.
                take_chosen();
                return false;
            default:
                return false;
        }
    }

    void choose_offered() {
        if (list_->isVisible() && completer_->completionModel()->rowCount() > 0) {
            choose(completer_->completionModel()->index(offered_row(*completer_), 0));
        }
    }

    void move_choice(int step) {
        const int rows = completer_->completionModel()->rowCount();
        if (rows == 0) {
            return;
        }
        const int row = std::clamp(list_->currentIndex().row() + step, 0, rows - 1);
        choose(completer_->completionModel()->index(row, 0));
    }

    // Marks an item of the list as the one Enter or Tab would take, quietly: the completer
    // would write it into the box at once.
    void choose(const QModelIndex& item) {
        {
            const QSignalBlocker quiet(list_->selectionModel());
            list_->selectionModel()->setCurrentIndex(item, QItemSelectionModel::ClearAndSelect);
        }
        list_->scrollTo(item);
        list_->viewport()->update();
    }

    void take_chosen() {
        const QModelIndex chosen = list_->currentIndex();
        list_->hide();
        if (chosen.isValid()) {
            // Taken before the box changes: its new text filters the list anew, and the index
            // may then stand for another item or none.
            const QString text = chosen.data().toString();
            emit completer_->activated(chosen);
            emit completer_->activated(text);
        }
    }

    QComboBox* box_;
    QCompleter* completer_;
    QAbstractItemView* list_;
};

}  // namespace

void complete_from_list(QComboBox* box, const item_look& look) {
    // The completer and its list are made when the user first types, before the line edit
    // asks them for the letters: made at start for every box, they would cost the window's
    // start more than all the boxes' items.
    auto first_typing = std::make_shared<QMetaObject::Connection>();
    *first_typing =
        QObject::connect(box->lineEdit(), &QLineEdit::textEdited, box, [box, look, first_typing] {
            QObject::disconnect(*first_typing);
            auto* completer = new QCompleter(box);
            auto* offered = new offered_order(box->model(), completer);
            offered->offer_for(box->lineEdit()->text());
            // Each text typed orders the items before the line edit asks the completer for them.
            QObject::connect(box->lineEdit(), &QLineEdit::textEdited, offered,
                             [offered](const QString& typed) { offered->offer_for(typed); });
            completer->setModel(offered);
            completer->setCaseSensitivity(Qt::CaseInsensitive);
            completer->setFilterMode(Qt::MatchContains);
            completer->setCompletionMode(QCompleter::PopupCompletion);
            box->setCompleter(completer);
            // A box whose completer ignores case would take the item the typed text names
            // ("urban" for "Urban") when the field loses the focus: what was typed stays as
            // typed, and only a name taken from the offered list replaces it.
            QObject::disconnect(box->lineEdit(), &QLineEdit::editingFinished, box, nullptr);
            new offered_items(box, completer, look);
        });
}
