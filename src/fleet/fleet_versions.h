#pragma once
// What a fleet backup keeps of a download: the configuration and the names in
// the form the program stores them (so that a version stored from the window
// and the same memory downloaded here compare equal), stored as a new version
// only when they differ from the client's newest; a history entry either way.
#include "catalog/model_catalog.h"
#include "names/names_transfer.h"

#include <QByteArray>
#include <QString>

namespace vxp::db {
class DataModule;
}

namespace vxp::fleet {

// The stored form of a downloaded configuration image: only what the
// configuration editor keeps of the model and firmware.
QByteArray storedConfigurationForm(catalog::ModelCode model, catalog::FirmwareByte firmware,
                                   const QByteArray& downloaded);
// The stored form of the names a download brought.
QByteArray storedNamesForm(catalog::ModelCode model, const names::NamesTransferBuffers& downloaded);

enum class VersionOutcome { Stored, Unchanged, Failed };

struct KeptVersion {
    VersionOutcome outcome = VersionOutcome::Failed;
    QString failure; // the database's refusal, for the operator
};

// Records history "Recepção configurações" of the client, then stores the form
// as a new version unless the newest stored one is the same. The operator
// logged in on the data module is the one the rows name.
KeptVersion keepConfiguration(db::DataModule& data, int client, const QByteArray& form);
// The same for the names ("Recepção mensagens").
KeptVersion keepNames(db::DataModule& data, int client, const QByteArray& form);

} // namespace vxp::fleet
