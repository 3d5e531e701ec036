#include "cli/transfer_run.h"

#include "catalog/language.h"
#include "catalog/program_folder.h"
#include "catalog/settings_file.h"

#include <unistd.h>

namespace vxp::cli {

namespace {
constexpr int kTickMs = 100;
constexpr int kProgressWidth = 30;
} // namespace

TransferRun::TransferRun(const TransferOptions& options, ImageSet& images, QObject* parent)
    : QObject(parent), options_(options), images_(images), transport_(options.host, options.port),
      engine_(clock_, transport_, *this) {
    terminal_ = !options.quiet && isatty(STDERR_FILENO);
    if (options.log)
        log_ = std::make_unique<link::ConnectionLog>(catalog::programFolder(), options.clientName, options.model,
                                                     link::LogFraming::NetworkFrame, true);
    engine_.setLog(log_.get());
    engine_.setImages(images_.pointers());

    connect(&transport_, &link::Transport::opened, this, [this] {
        printLine(catalog::lookup("Situação") + QStringLiteral(": ") + catalog::lookup("Porta conectada"));
        link::SessionConfig config;
        config.kind = link::LinkKind::LanTcp;
        config.model = options_.model;
        config.firmware = options_.firmware;
        config.remotePassword = options_.password;
        config.maxConnectionMs = options_.maxConnectionMs;
        config.timeout19Ms = catalog::SettingsFile().readInt(QStringLiteral("Comunicacao"), QStringLiteral("Timeout19"), 30000);
        config.stopAtZeroBlock =
            catalog::SettingsFile().readBool(QStringLiteral("Comunicacao"), QStringLiteral("BloqueiaBlocoZeroDispRF"), false);
        config.replyTimeoutOverrideMs = options_.replyTimeoutMs;
        engine_.start(config);
    });
    connect(&transport_, &link::Transport::bytesReceived, this,
            [this](const QByteArray& chunk) { engine_.onBytesReceived(chunk); });
    connect(&transport_, &link::Transport::closed, this, [this] { engine_.onTransportClosed(); });
    connect(&transport_, &link::Transport::failed, this, [this](const QString& reason) {
        printLine(catalog::lookup("Situação") + QStringLiteral(": ") + catalog::lookup("Falha ao conectar") +
                  QStringLiteral(" (") + reason + QChar(')'));
        finish(1);
    });
    tick_.setInterval(kTickMs);
    connect(&tick_, &QTimer::timeout, this, [this] { engine_.tick(); });
}

void TransferRun::start() {
    printLine(catalog::lookup("Situação") + QStringLiteral(": ") + catalog::lookup("Conectando..."));
    tick_.start();
    transport_.open();
}

void TransferRun::statusChanged(const QString& line) {
    if (line == lastStatus_) return;
    lastStatus_ = line;
    printLine(line);
}

void TransferRun::progressChanged(std::int64_t value, std::int64_t maximum) {
    if (!terminal_ || maximum <= 0) return;
    const int filled = static_cast<int>(value * kProgressWidth / maximum);
    const QString bar = QStringLiteral("\r[%1%2] %3%").arg(QString(filled, QChar('#')), QString(kProgressWidth - filled, QChar(' '))).arg(value * 100 / maximum, 3);
    std::fputs(bar.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    progressShown_ = true;
}

void TransferRun::actionCompleted() {
    if (!authenticated_) {
        authenticated_ = true;
        engine_.requestAction(requestedAction(options_), options_.tabIndex);
        return;
    }
    completed_ = true;
    if (!options_.upload) {
        if (const auto error = saveDownloadFile(options_, images_)) {
            printLine(*error);
            completed_ = false;
        }
        if (options_.subject == Subject::Events) {
            std::printf("event-pointer=%d\n", static_cast<unsigned char>(images_.configuration.at(kEventPointerAddress)));
            std::fflush(stdout);
        }
    }
    engine_.endSession();
}

void TransferRun::sessionFailed(link::SessionEnd) { failed_ = true; }

void TransferRun::showMessage(const link::LinkMessage& message) {
    printLine(message.caption + QStringLiteral(": ") + QString(message.text).replace(QChar('\n'), QChar(' ')));
}

void TransferRun::linkClosed() {
    // The far end went away without a word: say so rather than stop silently.
    if (!completed_ && !failed_)
        printLine(catalog::lookup("Situação") + QStringLiteral(": ") + catalog::lookup("Desconectado"));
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
    if (done_) return;
    done_ = true;
    tick_.stop();
    emit finished(exitStatus);
}

} // namespace vxp::cli
