#pragma once
// The link-health log (SAUDELINK): one row for every connection made to a
// panel, saying when, over which link, how it ended, how many requests it
// took, how many of them were sent again, and how long it lasted; and, per
// client, what the fleet overview shows of it.
#include <QDateTime>
#include <QMap>
#include <QString>

#include <cstdint>
#include <optional>

namespace vxp::db {

class DataModule;

// How a connection ended (SLK_RESULTADO).
enum class ContactResult : int {
    Completed = 1,       // what was asked for was done
    BackupStored = 2,    // a configuration was downloaded and stored as a new version
    BackupUnchanged = 3, // a configuration was downloaded and matched the newest version
    Failed = 4,          // the panel was not reached, refused, or the transfer broke off
};

struct LinkContact {
    int client = 0; // 0: a connection made for no stored client
    QDateTime at;   // when the connection began
    int linkKind = 0;
    ContactResult result = ContactResult::Completed;
    QString reason; // why it failed; empty otherwise
    int roundTrips = 0;
    int retransmissions = 0;
    std::int64_t durationMs = 0;
};

// Adds the row; false when the database refused it (the connection's own
// outcome never depends on it).
bool recordLinkContact(DataModule& data, const LinkContact& contact);

inline constexpr int kRetryWindowDays = 30;

struct ClientLinkHealth {
    std::optional<QDateTime> lastContact;    // the newest connection that reached the panel
    std::optional<QDateTime> lastBackup;     // the newest that stored or confirmed a backup
    std::optional<ContactResult> lastResult; // of the newest connection
    QString lastReason;                      // of the newest connection
    int retriesInWindow = 0;                 // retransmissions in the kRetryWindowDays days before now
};

// Every client that has a logged connection, by client code; nothing on a
// database failure.
std::optional<QMap<int, ClientLinkHealth>> linkHealthByClient(DataModule& data, const QDateTime& now);

} // namespace vxp::db
