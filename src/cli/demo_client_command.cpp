/*
 * Creates or updates the demonstration client. runDemoClient connects, looks for a client whose
 * description is kDemoClientDescription, and saves a form: for an existing client the form carries
 * its code and stored secrets, and for a new one it carries the demonstration panel password. It
 * then records a LAN TCP link as the client's last connection.
 */
#include "cli/demo_client_command.h"
#include "catalog/model_codes.h"

#include "db/client_form.h"
#include "db/client_session.h"
#include "db/clients.h"
#include "db/data_module.h"
#include "link/link_kind.h"

#include <cstdio>

namespace vxp::cli {

namespace models = catalog::models;

namespace {
constexpr catalog::ModelCode kDemoModel = models::kVx480Rf;

std::optional<db::ClientRecord> existingDemoClient(db::DataModule& data) {
    // When several clients share the description, only the first one found is updated.
    const auto demo =
        db::firstClientWith(data, db::ClientKey::Description, QString::fromUtf8(kDemoClientDescription));
    // A client that is found but cannot be read counts as absent, so a new client is created.
    return demo ? db::readClient(data, demo->code) : std::nullopt;
}
} // namespace

int runDemoClient(const DemoClientOptions& options) {
    db::DataModule data;
    const db::ConnectResult connection = data.conecta();
    if (!connection.connected) {
        std::fprintf(stderr, "vxp: %s\n", connection.error.toUtf8().constData());
        return 1;
    }
    db::ClientForm form;
    const auto existing = existingDemoClient(data);
    if (existing) {
        form.code = existing->code;
        // Carrying over the stored password and telephones means a rerun changes only the
        // identification, model, host and port, never the panel password.
        form.storedPassword = existing->storedPassword;
        form.telephones = existing->telephones;
    } else {
        form.newPassword = form.confirmation = QString::fromLatin1(kDemoPanelPassword);
    }
    form.identification.description = QString::fromUtf8(kDemoClientDescription);
    form.identification.customer = QStringLiteral("Cliente de demonstração");
    form.model = kDemoModel;
    form.ipAddress = options.host;
    form.portText = QString::number(options.port);
    form.autoDownload = false;
    const db::SaveOutcome saved = db::saveClient(data, form);
    if (!saved.saved) {
        std::fprintf(stderr, "vxp: %s\n", saved.message.toUtf8().constData());
        return 1;
    }
    // This runs after saving because the client's code is known only then; its outcome does not
    // affect the exit status.
    db::storeLastConnection(data, saved.code, static_cast<int>(link::LinkKind::LanTcp));
    std::printf("vxp: demo client %d: model 65 at %s:%u (panel password %s)\n", saved.code,
                options.host.toUtf8().constData(), options.port, kDemoPanelPassword);
    return 0;
}

} // namespace vxp::cli
