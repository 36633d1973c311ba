/*
 * Measures texts with each control's own font metrics and compares them with the room the Qt style
 * leaves inside the control; labels and the check box are also held against their neighbours. The
 * fixture shows and starts the window first, so positions and list contents are settled before
 * anything is measured. The font test makes the other results meaningful: with a substitute font,
 * the widths would be those of different letters.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>

#include "editor/window/window_fonts.h"
#include "support/test_window.h"

// Every caption and item of the started window is readable whole at the fixed layout, measured
// with the font really in use.
namespace {

struct caption_window : minimal_window_test {
    void SetUp() override {
        minimal_window_test::SetUp();
        form().show();
        // A fatal failure during set-up keeps the test body from running on a window that is only
        // half started.
        ASSERT_TRUE(form().init());
        // Delivers the pending show and layout events; geometry read earlier could still be the
        // old one.
        QApplication::processEvents();
    }
};

std::string name_of(const QWidget* control, const QString& text) {
    return (control->objectName() + " \"" + text + "\"").toStdString();
}

int text_width(const QWidget* control, const QString& text) {
    return control->fontMetrics().horizontalAdvance(text);
}

// Where the room of a caption ends: the left edge of the nearest control of the same parent that
// starts to its right beside the text's line, or the parent's right edge.
int room_ends_at(const QWidget* control) {
    const QWidget* parent = control->parentWidget();
    const int top = control->y();
    const int bottom = top + control->fontMetrics().height();
    // Siblings are placed in their parent's coordinates, so its width is the right edge on the
    // same scale.
    int end = parent->width();
    for (const QObject* child : parent->children()) {
        const auto* other = qobject_cast<const QWidget*>(child);
        // A control starting at the same x or further left does not limit the room, even if it
        // reaches under the text.
        if (other == nullptr || other == control || other->isHidden() ||
            other->x() <= control->x()) {
            continue;
        }
        const QRect place = other->geometry();
        // QRect's bottom is the last row inside, hence the mixed comparison. A text at y 20 with
        // height 13 covers rows 20 to 32: a control starting at 33 does not count, nor does one
        // ending at 19.
        if (place.top() < bottom && place.bottom() >= top) {
            end = std::min(end, place.left());
        }
    }
    return end;
}

TEST_F(caption_window, uses_the_chosen_fonts_not_the_hosts_default) {
    // QFontInfo describes the font that was really matched, while QFont only repeats the request,
    // so a missing font shows up here.
    const QFontInfo captions(form().font());
    ASSERT_EQ(captions.family(), design_font_family)
        << "the window's font is not installed (scripts/install-deps installs fonts-liberation)";
    EXPECT_EQ(captions.pixelSize(), 11);
    const QFontInfo memo(form().Memo1->font());
    ASSERT_EQ(memo.family(), fixed_pitch_font_family)
        << "the fixed-pitch font is not installed (scripts/install-deps installs fonts-liberation)";
    EXPECT_TRUE(memo.fixedPitch());
    EXPECT_EQ(QFontInfo(strip_font()).family(), strip_font_family);
    EXPECT_EQ(QFontInfo(form().basic.ListBox1->font()).family(), design_font_family);
    EXPECT_EQ(QFontInfo(form().Label15->font()).family(), design_font_family) << "links too";
}

TEST_F(caption_window, every_label_fits_before_the_next_control) {
    for (const QLabel* label : form().findChildren<QLabel*>()) {
        if (label->isHidden() || !label->pixmap().isNull()) {
            continue;  // the hover label and the two strips
        }
        const int width = text_width(label, label->text());
        // The first check catches text cut off by the label itself, the second text running into a
        // neighbour. A label at x 10 with text 50 wide may end at 60 if the next control starts
        // there.
        EXPECT_LE(width, label->contentsRect().width()) << name_of(label, label->text());
        EXPECT_LE(label->x() + width, room_ends_at(label)) << name_of(label, label->text());
    }
}

TEST_F(caption_window, every_button_and_check_box_shows_its_caption_whole) {
    for (const QPushButton* button : form().findChildren<QPushButton*>()) {
        // The style computes the inner room from this option alone, so it needs the button's
        // rectangle and state as well as its text.
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect room =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        EXPECT_LE(text_width(button, button->text()), room.width())
            << name_of(button, button->text());
    }
    const QCheckBox* box = form().basic.CheckBox1;
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    const QRect room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    EXPECT_LE(text_width(box, box->text()), room.width()) << name_of(box, box->text());
    // Uses the whole width of the box, indicator included, as all of it must stay clear of the
    // next control.
    EXPECT_LE(box->x() + box->width(), room_ends_at(box));
}

TEST_F(caption_window, every_tab_shows_its_caption_whole) {
    const QTabBar* tabs = form().PageControl1->tabBar();
    for (int page = 0; page < tabs->count(); ++page) {
        QStyleOptionTab option;
        option.initFrom(tabs);
        option.shape = tabs->shape();
        // initFrom set the rectangle of the whole bar; it is narrowed to the one tab before the
        // style is asked for the text's room.
        option.rect = tabs->tabRect(page);
        option.text = tabs->tabText(page);
        const QRect room = tabs->style()->subElementRect(QStyle::SE_TabBarTabText, &option, tabs);
        EXPECT_LE(text_width(tabs, option.text), room.width()) << name_of(tabs, option.text);
        EXPECT_LE(option.rect.right(), tabs->width()) << name_of(tabs, option.text);
    }
}

TEST_F(caption_window, every_enemy_group_fits_the_list_without_a_horizontal_scroll_bar) {
    QListWidget* list = form().basic.ListBox1;
    // A fixed count keeps the loop from passing on an empty or partly filled list.
    ASSERT_EQ(list->count(), 27);
    // Qt's item views pad the text on both sides by the focus frame margin plus one pixel; a
    // margin of 2 gives 2 * (2 + 1) = 6.
    const int margins =
        2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    for (int row = 0; row < list->count(); ++row) {
        const QString text = list->item(row)->text();
        EXPECT_LE(text_width(list, text) + margins, list->viewport()->width())
            << name_of(list, text);
        EXPECT_LE(list->visualItemRect(list->item(row)).width(), list->viewport()->width())
            << name_of(list, text);
    }
    // A hidden scroll bar is not enough by itself, since a list's policy can also switch it off;
    // the widths above show that the texts really fit.
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
}

}  // namespace
