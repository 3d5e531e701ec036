// The wait for a modal dialog gives up in bounded time: a test whose dialog
// never comes fails with the reason instead of hanging in another exec().
#include "../support/modal_wait.h"

#include <QFileDialog>
#include <QMessageBox>

#include <gtest/gtest-spi.h>

namespace vxp::test_support {
namespace {

TEST(ModalWait, dialogThatNeverComes_failsTheTestAndEndsTheOtherModal) {
    bool worked = false;
    EXPECT_NONFATAL_FAILURE(
        {
            QMessageBox other;
            whenModal<QFileDialog>([&worked](QFileDialog&) { worked = true; }, 200);
            other.exec(); // returns only because the wait gives up and closes it
        },
        "no modal QFileDialog came up within 200 ms; up instead: QMessageBox");
    EXPECT_FALSE(worked);
}

TEST(ModalWait, dialogThatComes_isWorked) {
    QMessageBox box;
    whenModal<QMessageBox>([](QMessageBox& up) { up.done(7); });
    EXPECT_EQ(box.exec(), 7);
}

} // namespace
} // namespace vxp::test_support
