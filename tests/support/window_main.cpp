#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "support/temp_dir.h"

namespace {

// Each test starts with a state folder of its own, empty: the recovery files that one test's
// editor leaves behind are never offered to the next one's, nor taken from the user's.
class own_state_folder : public testing::EmptyTestEventListener {
  public:
    void OnTestStart(const testing::TestInfo& /*test*/) override {
        folder_ = std::make_unique<temp_dir>();
        qputenv("XDG_STATE_HOME", QByteArray::fromStdString(folder_->dir()));
    }
    void OnTestEnd(const testing::TestInfo& /*test*/) override { folder_.reset(); }

  private:
    std::unique_ptr<temp_dir> folder_;
};

}  // namespace

// Window tests drive the real widgets on the offscreen platform (a test may give it options,
// such as a screen of its own).
int main(int argc, char** argv) {
    if (!qgetenv("QT_QPA_PLATFORM").startsWith("offscreen")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new own_state_folder);
    return RUN_ALL_TESTS();
}
