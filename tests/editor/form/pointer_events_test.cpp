#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "support/test_window.h"

// The pointer as the user moves and clicks it: events come through the window system to the
// control under the pointer, as on the screen.
namespace {

struct pointer_window : minimal_window_test {
    void SetUp() override {
        minimal_window_test::SetUp();
        form().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
    }
    void show_page(int page) {
        const QSignalBlocker quiet(form().PageControl1);
        form().PageControl1->setCurrentIndex(page);
    }
    // Shows the hover label by moving over sector D3 of the map.
    void show_hover_label() {
        QTest::mouseMove(form().Image1, {100, 100});
        ASSERT_TRUE(form().Label26->isVisible());
    }
};

TEST_F(pointer_window, hover_label_hides_over_exactly_the_listed_controls) {
    QTabBar* tabs = form().PageControl1->tabBar();
    const struct {
        int page;  // the page shown while the pointer moves
        QWidget* control;
        QPoint at;
        bool hides;
    } cases[] = {
        // Listed: the window, the strips, the page control with its tab bar, two pages, the
        // sector box, the list of groups, both memos and the "Files" box.
        {0, &form(), {492, 200}, true},
        {0, form().Image2, {200, 10}, true},
        {0, form().Image3, {12, 200}, true},
        {0, tabs, tabs->tabRect(2).center(), true},
        {0, form().TabSheet1, {300, 320}, true},
        {1, form().TabSheet2, {300, 2}, true},
        {1, form().sector_page.GroupBox2, {300, 290}, true},
        {0, form().basic.ListBox1, {40, 40}, true},
        {2, form().Memo1, {100, 100}, true},
        {0, form().GroupBox1, {180, 70}, true},
        {0, form().Memo2, {100, 60}, true},
        // Any other control leaves the label as it is, also where it lies on a listed one.
        {0, form().basic.CheckBox1, {60, 8}, false},
        {0, form().basic.Edit9, {10, 10}, false},
        {0, form().basic.ComboBox6, {20, 10}, false},
        {0, form().GroupBox4->findChild<QLabel*>("Label11"), {5, 5}, false},
        {0, form().GroupBox3, {150, 85}, false},
        {0, form().Button1, {30, 12}, false},
        {0, form().Edit1, {30, 10}, false},
        {0, form().Label12, {5, 5}, false},
        {0, form().Button12, {30, 12}, false},
        {1, form().sector_page.ComboBox3, {20, 10}, false},
        {1, form().sector_page.Edit5, {20, 10}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control->objectName().toStdString() + " " +
                     c.control->metaObject()->className());
        show_page(c.page);
        show_hover_label();
        QTest::mouseMove(c.control, c.at);
        EXPECT_EQ(form().Label26->isHidden(), c.hides);
    }
}

TEST_F(pointer_window, hover_label_hides_when_the_pointer_leaves_the_window) {
    show_hover_label();
    // The window and each control the pointer was over get the leave, the window last.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&form(), &leave);
    QApplication::processEvents();
    EXPECT_TRUE(form().Label26->isHidden());
}

TEST_F(pointer_window, hover_label_hides_when_a_box_opens_over_the_window) {
    QTest::mouseMove(form().Image1, {130, 120});  // elsewhere than the last test left it
    ASSERT_TRUE(form().Label26->isVisible());
    // As the editor's boxes and dialogs open: modal, over the window.
    QMessageBox box(QMessageBox::Information, "HMK", "A box", QMessageBox::Ok, &form());
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    QApplication::processEvents();
    EXPECT_TRUE(form().Label26->isHidden());
    box.close();
}

TEST_F(pointer_window, links_open_only_on_a_left_click_released_over_them) {
    form().document().context().program_dir = dir.prefix();
    for (QLabel* link : {form().Label13, form().Label15}) {
        SCOPED_TRACE(link->objectName().toStdString());
        const QPoint inside = link->rect().center();
        const auto& log = window->ui->log();
        const std::size_t before = log.size();
        QTest::mouseClick(link, Qt::RightButton, {}, inside);
        QTest::mouseClick(link, Qt::MiddleButton, {}, inside);
        EXPECT_EQ(log.size(), before) << "other buttons open nothing";
        QTest::mousePress(link, Qt::LeftButton, {}, inside);
        QTest::mouseRelease(link, Qt::LeftButton, {}, link->rect().bottomRight() + QPoint(30, 30));
        EXPECT_EQ(log.size(), before) << "released away from the link, nothing opens";
        QTest::mouseClick(link, Qt::LeftButton, {}, inside);
        EXPECT_EQ(log.size(), before + 1);
    }
}

}  // namespace
