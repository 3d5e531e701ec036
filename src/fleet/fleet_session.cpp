/*
 * Drives one client's download over a PanelLink. The constructor sizes the configuration buffer
 * for the model and wires up the link's signals. start opens the link, each completed action
 * requests the next, and the link closing settles the outcome exactly once. Status lines,
 * session-end texts and messages are only remembered, so that the close can choose a failure
 * reason. Nothing is stored here: the caller reads download() after finished.
 */
#include "fleet/fleet_session.h"

#include "catalog/language.h"
#include "link/session_end_texts.h"
#include "link/transfer_plan.h"

namespace vxp::fleet {

FleetSession::FleetSession(const link::Clock& clock, FleetTarget target, bool withNames,
                           const link::LinkOptions& options, QObject* parent)
    : QObject(parent), clock_(clock), target_(std::move(target)), options_(options), withNames_(withNames),
      link_(clock) {
    // A zero-filled buffer of the model's image size. The link writes the configuration into it
    // through the pointer placed in images below.
    download_.configuration = QByteArray(link::configurationImageSize(target_.connection.model), '\0');
    namesBuffers_ = names::downloadBuffers(target_.connection.model);
    link::TransferImages images = namesBuffers_.images();
    images.configuration = &download_.configuration;
    link_.setImages(images);
    connect(&link_, &link::PanelLink::statusChanged, this,
            [this](const QString& line) { lastStatus_ = link::statusText(line); });
    connect(&link_, &link::PanelLink::progressChanged, this, &FleetSession::progressChanged);
    connect(&link_, &link::PanelLink::actionCompleted, this, &FleetSession::onActionCompleted);
    connect(&link_, &link::PanelLink::sessionFailed, this,
            [this](link::SessionEnd reason) { sessionEnd_ = link::sessionEndStatusText(reason); });
    connect(&link_, &link::PanelLink::messageRequested, this, [this](const link::LinkMessage& message) {
        lastMessage_ = QString(message.text).replace(QChar('\n'), QChar(' '));
    });
    connect(&link_, &link::PanelLink::linkClosed, this, &FleetSession::onLinkClosed);
}

void FleetSession::start() {
    download_.startedAt = QDateTime::currentDateTime();
    // The duration is measured on the injected clock. startedAt is wall time, kept for the record.
    startMs_ = clock_.nowMs();
    link_.connectVia(target_.kind, target_.connection, options_);
}

void FleetSession::interrupt(const QString& reason) {
    // A download that arrived whole is kept: only the hang-up is still under way.
    if (done_ || download_.completed) return;
    download_.failure = reason;
    link_.disconnect();
}

void FleetSession::onActionCompleted() {
    ++actionsDone_;
    // First the connection, then the configuration, then the names when asked.
    if (actionsDone_ == 1) {
        link_.requestAction(link::RequestedAction::DownloadConfiguration);
    } else if (actionsDone_ == 2 && withNames_) {
        link_.requestAction(link::RequestedAction::DownloadNames);
    } else {
        download_.completed = true;
        if (withNames_) download_.names = namesBuffers_;
        link_.endSession();
    }
}

void FleetSession::onLinkClosed() {
    // Guards against a second close, so finished is emitted only once.
    if (done_) return;
    done_ = true;
    // The most telling reason first: the session's final state, the message
    // the window would have shown, the last status line.
    if (!download_.completed && download_.failure.isEmpty()) {
        // Takes the first non-empty text, in this order, and falls back to the catalog's
        // disconnected text when all of them are empty.
        for (const QString& reason :
             {sessionEnd_, lastMessage_, lastStatus_, catalog::lookup("Desconectado")}) {
            if (reason.isEmpty()) continue;
            download_.failure = reason;
            break;
        }
    }
    if (!download_.completed) {
        // A partial download is dropped, so nothing half-arrived can be kept.
        download_.configuration.clear();
        download_.names.reset();
    }
    download_.durationMs = clock_.nowMs() - startMs_;
    download_.traffic = link_.traffic();
    emit finished();
}

} // namespace vxp::fleet
