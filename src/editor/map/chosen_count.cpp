/*
 * Keeps a small label in a group box in step with the document. The label starts hidden and is
 * rewritten whenever the selection or the current sector changes.
 */
#include "editor/map/chosen_count.h"

#include <QGroupBox>
#include <QLabel>

#include "editor/document/editor_document.h"

namespace {

constexpr int left = 16;
constexpr int top = 284;  // under the last count, whose edit ends at 277

void show_count(QLabel& label, const editor_document& document) {
    // With nothing selected the count is 0 and the targets are not asked for; a single target
    // stays hidden too, since only 2 or more show.
    const std::size_t chosen = document.selection().empty() ? 0 : document.targets().size();
    label.setText(QString("%1 sectors chosen").arg(chosen));
    label.adjustSize();
    label.setVisible(chosen > 1);
}

}  // namespace

void add_chosen_count(QGroupBox& box, const editor_document& document) {
    auto* label = new QLabel(&box);
    label->setObjectName("ChosenSectors");
    label->move(left, top);
    label->hide();
    const auto show = [label, &document] { show_count(*label, document); };
    QObject::connect(&document, &editor_document::selection_changed, label, show);
    QObject::connect(&document, &editor_document::current_changed, label, show);
}
