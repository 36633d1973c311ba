#include <gtest/gtest.h>

#include <QApplication>

// Window tests drive the real widgets on the offscreen platform (a test may give it options,
// such as a screen of its own).
int main(int argc, char** argv) {
    if (!qgetenv("QT_QPA_PLATFORM").startsWith("offscreen")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
