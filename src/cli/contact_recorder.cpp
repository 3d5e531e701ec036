/*
 * Maps a run to the profile it needs and, before the panel is contacted, opens the database as the
 * operator, looks up the stored client, keeps its description and marks it as the open client.
 * record then writes each connection under that client number.
 */
#include "cli/contact_recorder.h"

#include "db/clients.h"

namespace vxp::cli {

db::Profile requiredLevelOf(const TransferOptions& options, bool online) {
    if (online) return db::Profile::Monitor;
    switch (options.subject) {
    case Subject::Configuration:
        return db::requiredLevel(db::ProgramFunction::ConfigurationTransfer);
    case Subject::Events:
        return db::requiredLevel(db::ProgramFunction::Events);
    case Subject::Names:
    case Subject::Devices:
        break;
    }
    // Names and Devices, which leave the switch, both need the editor-pages level.
    return db::requiredLevel(db::ProgramFunction::EditorPages);
}

ContactRecorder::ContactRecorder(const ContactRecording& recording)
    : client_(recording.client), operator_({recording.databaseFile, recording.login}) {}

std::optional<RecordingRefusal> ContactRecorder::open(db::Profile requiredLevel) {
    if (const std::optional<QString> refusal = operator_.start(requiredLevel))
        return RecordingRefusal{kExitOperatorRefused, *refusal};
    const std::optional<db::ClientRecord> client = db::readClient(operator_.data(), client_);
    if (!client) return RecordingRefusal{2, QStringLiteral("no client %1 in the database").arg(client_)};
    clientName_ = client->identification.description;
    operator_.data().setOpenClient(client_);
    return std::nullopt;
}

bool ContactRecorder::record(db::LinkContact contact) {
    // The client number always comes from the recorder, overwriting whatever the caller put in
    // contact.
    contact.client = client_;
    return db::recordLinkContact(operator_.data(), contact);
}

} // namespace vxp::cli
