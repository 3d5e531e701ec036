/*
 * Turns the panel link's signals into link-health records. The connecting signal opens an attempt:
 * it stores the link kind, the wall-clock start and a clock reading, and clears the texts left by
 * the last attempt. Status and failure signals keep only their latest text. The linkClosed signal
 * writes one record with the link's traffic counts and the elapsed milliseconds.
 */
#include "shell/link_contacts.h"

#include "db/link_health.h"
#include "link/session_end_texts.h"

namespace vxp::shell {

LinkContacts::LinkContacts(db::DataModule& data, link::PanelLink& link, const link::Clock& clock,
                           QObject* parent)
    : QObject(parent), data_(data), link_(link), clock_(clock) {
    connect(&link_, &link::PanelLink::connecting, this, &LinkContacts::begin);
    connect(&link_, &link::PanelLink::statusChanged, this,
            [this](const QString& line) { lastStatus_ = line; });
    connect(&link_, &link::PanelLink::sessionFailed, this,
            [this](link::SessionEnd reason) { failure_ = link::sessionEndStatusText(reason); });
    connect(&link_, &link::PanelLink::linkClosed, this, &LinkContacts::end);
}

void LinkContacts::begin(link::LinkKind kind) {
    attempting_ = true;
    kind_ = kind;
    startedAt_ = QDateTime::currentDateTime();
    startMs_ = clock_.nowMs();
    failure_.clear();
    lastStatus_.clear();
}

void LinkContacts::end() {
    // A close with no attempt begun, or a second close for the same attempt, logs nothing.
    if (!attempting_) return;
    attempting_ = false;
    const link::LinkTraffic traffic = link_.traffic();
    const bool completed = failure_.isEmpty() && traffic.roundTrips > 0;
    // A completed attempt has no reason. Otherwise the session's failure text comes first, and the
    // last status line covers a failure that gave no text.
    const QString reason = completed ? QString() : failure_.isEmpty() ? lastStatus_ : failure_;
    db::recordLinkContact(data_,
                          {client_, startedAt_, static_cast<int>(kind_),
                           completed ? db::ContactResult::Completed : db::ContactResult::Failed, reason,
                           traffic.roundTrips, traffic.retransmissions, clock_.nowMs() - startMs_});
}

} // namespace vxp::shell
