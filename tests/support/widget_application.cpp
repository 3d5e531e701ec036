// Widgets need an application object; the tests run under the offscreen platform.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A modal window that no test works on would hold its test in exec() until
// the run is killed, and the log would not say what was up. After four minutes
// (longer than any test keeps a dialog open on purpose) the running test
// fails, naming the window and its text, and the window is closed so that the
// test ends.
class ForgottenModalWatch {
  public:
    ForgottenModalWatch() {
        timer_.callOnTimeout([this] { check(); });
        timer_.start(kCheckEveryMs);
    }

  private:
    static constexpr int kCheckEveryMs = 1000;
    static constexpr qint64 kForgottenAfterMs = 240'000;

    void check() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != watched_) {
            watched_ = modal;
            upSince_.start();
            return;
        }
        if (!modal || upSince_.elapsed() < kForgottenAfterMs) return;
        const auto* box = qobject_cast<QMessageBox*>(modal);
        ADD_FAILURE() << "a modal " << modal->metaObject()->className() << " \""
                      << modal->windowTitle().toStdString() << "\" stayed up for " << kForgottenAfterMs / 1000
                      << " s with no test working on it"
                      << (box ? ": " + box->text().toStdString() : std::string());
        watched_ = nullptr;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }

    QTimer timer_;
    QPointer<QWidget> watched_;
    QElapsedTimer upSince_;
};

class WidgetApplication : public ::testing::Environment {
  public:
    void SetUp() override {
        application_ = std::make_unique<QApplication>(argc_, argv_);
        watch_ = std::make_unique<ForgottenModalWatch>();
    }
    void TearDown() override {
        watch_.reset();
        application_.reset();
    }

  private:
    int argc_ = 1;
    char name_[20] = "vxp_widget_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> application_;
    std::unique_ptr<ForgottenModalWatch> watch_;
};

[[maybe_unused]] ::testing::Environment* const kWidgetApplication =
    ::testing::AddGlobalTestEnvironment(new WidgetApplication);

} // namespace
