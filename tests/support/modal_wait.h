#pragma once
// Working a modal dialog that the code under test opens with exec(): the work
// is queued before exec() and runs once the dialog is up.
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace vxp::test_support {

inline constexpr int kModalTimeoutMs = 10'000;

namespace detail {
template <typename Dialog>
void whenModalBy(std::function<void(Dialog&)> work, int timeoutMs, QDeadlineTimer deadline) {
    QTimer::singleShot(0, [work = std::move(work), timeoutMs, deadline] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<Dialog*>(modal)) {
            work(*dialog);
            return;
        }
        if (!deadline.hasExpired()) {
            whenModalBy<Dialog>(work, timeoutMs, deadline);
            return;
        }
        ADD_FAILURE() << "no modal " << Dialog::staticMetaObject.className() << " came up within "
                      << timeoutMs
                      << " ms; up instead: " << (modal ? modal->metaObject()->className() : "nothing");
        if (auto* other = qobject_cast<QDialog*>(modal))
            other->reject();
        else if (modal)
            modal->close();
    });
}
} // namespace detail

// Runs work on the next modal dialog of type Dialog as soon as it is up. When
// none is up within timeoutMs the test fails, naming what is up instead, and
// that other modal window is closed so that its exec() returns and the test
// ends rather than hangs.
template <typename Dialog>
void whenModal(std::function<void(Dialog&)> work, int timeoutMs = kModalTimeoutMs) {
    detail::whenModalBy<Dialog>(std::move(work), timeoutMs, QDeadlineTimer(timeoutMs));
}

} // namespace vxp::test_support
