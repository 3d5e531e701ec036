/*
 * Normalizes downloaded images to the form the program stores, and stores them as a new client
 * version only when they differ from the newest one. Each keep call opens the client on the data
 * module for its own scope, so that both the history row and the save name that client. The
 * history entry is written first, then the newest stored version is read and compared.
 */
#include "fleet/fleet_versions.h"

#include "db/configuration_store.h"
#include "db/data_module.h"
#include "db/history.h"
#include "editor/core/working_copy.h"
#include "names/names_record.h"
#include "names/names_store.h"

namespace vxp::fleet {
namespace {

// History rows name the open client: the one being backed up, for as long
// as its rows are written.
class ClientOpenedFor {
  public:
    // Remembers the open client and restores it in the destructor, early returns included. Copying
    // is deleted so that the restore happens only once.
    ClientOpenedFor(db::DataModule& data, int client) : data_(data), before_(data.openClient()) {
        data_.setOpenClient(client);
    }
    ~ClientOpenedFor() { data_.setOpenClient(before_); }
    ClientOpenedFor(const ClientOpenedFor&) = delete;
    ClientOpenedFor& operator=(const ClientOpenedFor&) = delete;

  private:
    db::DataModule& data_;
    int before_;
};

KeptVersion kept(const db::SaveOutcome& saved) {
    // On a refused save, the database's message becomes the failure text.
    return saved.saved ? KeptVersion{VersionOutcome::Stored, {}}
                       : KeptVersion{VersionOutcome::Failed, saved.message};
}

} // namespace

QByteArray storedConfigurationForm(catalog::ModelCode model, catalog::FirmwareByte firmware,
                                   const QByteArray& downloaded) {
    // Passing the image through the editor's working copy keeps only what the editor keeps, so
    // equal memory compares equal however it was stored.
    editor::WorkingCopy copy(model, firmware);
    copy.extractFrom(downloaded);
    return copy.rebuildImage();
}

QByteArray storedNamesForm(catalog::ModelCode model, const names::NamesTransferBuffers& downloaded) {
    return names::NamesRecord::decode(model, names::namesImage(model, downloaded)).pack();
}

KeptVersion keepConfiguration(db::DataModule& data, int client, const QByteArray& form) {
    const ClientOpenedFor opened(data, client);
    db::registraHistorico(data, db::HistoryEvent::ConfigurationReceived, 0);
    const db::StoredConfiguration newest = db::lerConfiguracoes(data, client, 0);
    // A version of zero or less means nothing is stored yet, so the form is always saved. An equal
    // image gives Unchanged and writes no version, but the history row is already written.
    if (newest.version > 0 && newest.image == form) return {VersionOutcome::Unchanged, {}};
    return kept(db::salvarConfiguracoes(data, client, form));
}

KeptVersion keepNames(db::DataModule& data, int client, const QByteArray& form) {
    const ClientOpenedFor opened(data, client);
    db::registraHistorico(data, db::HistoryEvent::NamesReceived, 0);
    const names::StoredNames newest = names::readStoredNames(data, client, 0);
    // The same rule for names, keyed on the stored code: nothing stored yet always saves, and an
    // equal image gives Unchanged.
    if (newest.code > 0 && newest.image == form) return {VersionOutcome::Unchanged, {}};
    return kept(names::storeNames(data, client, form));
}

} // namespace vxp::fleet
