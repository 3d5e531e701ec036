#pragma once
// A panel run of vxp that records its connection in the link-health log:
// before the panel is dialled, the database is opened as the operator, whose
// profile must allow what the run does, and the client must be a stored one;
// afterwards the connection is written for that client.
#include "cli/cli_operator.h"
#include "cli/cli_options.h"
#include "db/link_health.h"

#include <QString>

#include <optional>

namespace vxp::cli {

struct RecordingRefusal {
    int exitStatus = 0;
    QString reason; // one line, for stderr
};

// Who may do what the run does, as the program's buttons allow it: the
// configuration and the pages' transfers to the editors, the event log down
// to the Operador, live monitoring to every profile.
db::Profile requiredLevelOf(const TransferOptions& options, bool online);

class ContactRecorder {
  public:
    explicit ContactRecorder(const ContactRecording& recording);

    // Nothing when the run may go ahead: the database, the login or the right
    // refused exits with kExitOperatorRefused, a client the database does not
    // hold with 2.
    std::optional<RecordingRefusal> open(db::Profile requiredLevel);

    // The stored client's description, which names its connection log as in the program.
    const QString& clientName() const { return clientName_; }

    // Writes the connection for the client; false when the database refused it.
    bool record(db::LinkContact contact);

    // For the marks live monitoring leaves: the history rows (which name the
    // client) and the firmware byte of the client's record.
    db::DataModule& data() { return operator_.data(); }
    int client() const { return client_; }

  private:
    int client_ = 0;
    OperatorRun operator_;
    QString clientName_;
};

} // namespace vxp::cli
