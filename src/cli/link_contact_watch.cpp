/*
 * Follows one panel link's signals to build the link-health record of a command-line run.
 * Connecting starts the timing, and status lines, session failures, upload mismatches and messages
 * are kept as candidate reasons. Closing fixes the duration, and contact() adds the link's traffic
 * counters.
 */
#include "cli/link_contact_watch.h"

#include "catalog/language.h"
#include "link/session_end_texts.h"
#include "link/upload_verification.h"

namespace vxp::cli {

LinkContactWatch::LinkContactWatch(link::PanelLink& link, const link::Clock& clock, QObject* parent)
    : QObject(parent), link_(link), clock_(clock) {
    connect(&link_, &link::PanelLink::connecting, this, &LinkContactWatch::begin);
    connect(&link_, &link::PanelLink::statusChanged, this,
            [this](const QString& line) { lastStatus_ = link::statusText(line); });
    connect(&link_, &link::PanelLink::sessionFailed, this,
            [this](link::SessionEnd reason) { sessionEnd_ = link::sessionEndStatusText(reason); });
    connect(&link_, &link::PanelLink::uploadVerificationFailed, this,
            [this](const link::UploadMismatch& mismatch) { mismatch_ = link::uploadMismatchText(mismatch); });
    connect(&link_, &link::PanelLink::messageRequested, this, [this](const link::LinkMessage& message) {
        lastMessage_ = QString(message.text).replace(QChar('\n'), QChar(' '));
    });
    connect(&link_, &link::PanelLink::linkClosed, this, &LinkContactWatch::end);
}

void LinkContactWatch::fail(const QString& reason) {
    // The first failure the run reports is kept; later ones are ignored.
    if (ownFailure_.isEmpty()) ownFailure_ = reason;
}

void LinkContactWatch::begin(link::LinkKind kind) {
    // A new connection restarts the timing but keeps the reasons already gathered.
    kind_ = kind;
    startedAt_ = QDateTime::currentDateTime();
    startMs_ = clock_.nowMs();
    ended_ = false;
}

void LinkContactWatch::end() {
    // A second close keeps the first duration.
    if (ended_) return;
    ended_ = true;
    durationMs_ = clock_.nowMs() - startMs_;
}

QString LinkContactWatch::reason() const {
    // The first non-empty text in this priority order wins; with none, the catalog lookup is
    // given.
    for (const QString& reason : {ownFailure_, sessionEnd_, mismatch_, lastMessage_, lastStatus_})
        if (!reason.isEmpty()) return reason;
    return catalog::lookup("Desconectado");
}

db::LinkContact LinkContactWatch::contact(bool completed) const {
    const link::LinkTraffic traffic = link_.traffic();
    // A completed run carries no reason; a connection still open is timed up to now.
    return {0,
            startedAt_,
            static_cast<int>(kind_),
            completed ? db::ContactResult::Completed : db::ContactResult::Failed,
            completed ? QString() : reason(),
            traffic.roundTrips,
            traffic.retransmissions,
            ended_ ? durationMs_ : clock_.nowMs() - startMs_};
}

} // namespace vxp::cli
