/*
 * Drives one command-line transfer through the panel link's signals, turning them into stderr
 * lines, a progress bar and a single exit status. The first completed action is the
 * authentication, which leads to a request for the chosen action. The second completed action is
 * the transfer itself, after which a download is saved and the session is ended. A modem call-back
 * starts a timer instead of failing the run. The finished signal is emitted once, either when the
 * link closes or when the call-back wait times out.
 */
#include "cli/transfer_run.h"
#include "link/session_end_texts.h"

#include "catalog/language.h"
#include "cli/link_setup.h"

#include <unistd.h>

#include <cstdio>

namespace vxp::cli {

namespace {
// Number of character cells inside the brackets of the progress bar.
constexpr int kProgressWidth = 30;
// How long a modem link waits for a panel that said it would call back.
constexpr int kCallBackWaitMs = 180'000;

// Turns a catalogued text into the link's status-line form, as printed for the run's own
// situations.
QString situation(const char* text) {
    return link::statusLine(catalog::lookup(text));
}
} // namespace

TransferRun::TransferRun(const TransferOptions& options, ImageSet& images, QObject* parent)
    : QObject(parent), options_(options), images_(images), link_(clock_), contact_(link_, clock_) {
    // The bar uses carriage returns to redraw itself, so it is drawn only on a terminal and never
    // when quiet.
    terminal_ = !options.quiet && isatty(STDERR_FILENO);
    link_.setImages(images_.pointers());
    connect(&link_, &link::PanelLink::statusChanged, this, &TransferRun::onStatus);
    connect(&link_, &link::PanelLink::progressChanged, this, &TransferRun::onProgress);
    connect(&link_, &link::PanelLink::actionCompleted, this, &TransferRun::onActionCompleted);
    connect(&link_, &link::PanelLink::sessionFailed, this, [this](link::SessionEnd reason) {
        // Only a modem link waits for the panel to call back; every other ending, and a call-back
        // on other links, marks the run failed.
        if (reason == link::SessionEnd::CallBack && options_.link == link::LinkKind::Modem) {
            callBackWait_.start(kCallBackWaitMs);
            return;
        }
        failed_ = true;
    });
    connect(&link_, &link::PanelLink::messageRequested, this, [this](const link::LinkMessage& message) {
        printLine(message.caption + QStringLiteral(": ") +
                  QString(message.text).replace(QChar('\n'), QChar(' ')));
    });
    // The status line named the difference; the session ends without success.
    connect(&link_, &link::PanelLink::uploadVerificationFailed, this, [this] { failed_ = true; });
    connect(&link_, &link::PanelLink::linkClosed, this, &TransferRun::onLinkClosed);
    // One wait per call-back; a later call-back restarts it.
    callBackWait_.setSingleShot(true);
    // The panel never called back, so the contact is marked failed and the run ends with status 1.
    connect(&callBackWait_, &QTimer::timeout, this, [this] {
        contact_.fail(catalog::lookup("Não recebeu resposta"));
        printLine(situation(catalog::programText("Não recebeu resposta")));
        finish(1);
    });
}

void TransferRun::start() {
    link_.connectVia(options_.link, panelConnectionOf(options_), linkOptionsOf(options_));
}

void TransferRun::onStatus(const QString& line) {
    // Repeated status lines are printed once.
    if (line == lastStatus_) return;
    lastStatus_ = line;
    printLine(line);
}

void TransferRun::onProgress(qint64 value, qint64 maximum) {
    if (!terminal_ || maximum <= 0) return;
    // Integer arithmetic: value 50 of 200 fills 1500 / 200 = 7 cells and shows 25%.
    const int filled = static_cast<int>(value * kProgressWidth / maximum);
    const QString bar = QStringLiteral("\r[%1%2] %3%")
                            .arg(QString(filled, QChar('#')), QString(kProgressWidth - filled, QChar(' ')))
                            .arg(value * 100 / maximum, 3);
    std::fputs(bar.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    progressShown_ = true;
}

void TransferRun::onActionCompleted() {
    // The first completion is the login; the second completion is the requested transfer.
    if (!authenticated_) {
        authenticated_ = true;
        callBackWait_.stop();
        link_.requestAction(requestedAction(options_), options_.tabIndex);
        return;
    }
    completed_ = true;
    if (!options_.upload) {
        // A download that cannot be written to its file counts as not completed, so the exit
        // status becomes 1.
        if (const auto error = saveDownloadFile(options_, images_)) {
            contact_.fail(*error);
            printLine(*error);
            completed_ = false;
        }
        // The pointer belongs to the events file: a download not kept tells none.
        if (completed_ && options_.subject == Subject::Events) {
            // Goes to stdout, while every status line goes to stderr, so a script can read the
            // pointer on its own.
            std::printf("event-pointer=%d\n",
                        static_cast<unsigned char>(images_.configuration.at(kEventPointerAddress)));
            std::fflush(stdout);
        }
    }
    link_.endSession();
}

void TransferRun::onLinkClosed() {
    // The far end went away without a word: say so rather than stop silently.
    if (!completed_ && !failed_ && !callBackWait_.isActive())
        printLine(situation(catalog::programText("Desconectado")));
    // Exit 0 only when the action completed and, for a download, its file was saved.
    finish(completed_ ? 0 : 1);
}

void TransferRun::printLine(const QString& text) {
    if (options_.quiet) return;
    if (progressShown_) {
        std::fputc('\n', stderr);
        progressShown_ = false;
    }
    std::fputs(text.toUtf8().constData(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

void TransferRun::finish(int exitStatus) {
    // The link may close after the call-back timeout has already finished the run, so finish runs
    // only once.
    if (done_) return;
    done_ = true;
    emit finished(exitStatus);
}

} // namespace vxp::cli
