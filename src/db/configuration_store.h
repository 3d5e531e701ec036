#pragma once
// The stored versions of an installation's configuration (CONFIGORX) and the
// comment lines of each version (CONFIGCMT). Versions are never updated: every
// store adds a row, and the newest row of a client is its current
// configuration; older rows are the backups.
//
// A failed read gives what was read so far; a failed store says so, with the
// message for the operator, and stores nothing.
#include "db/operation_result.h"

#include <QByteArray>
#include <QStringList>

namespace vxp::db {

class DataModule;

struct StoredConfiguration {
    int version = 0;  // CFG_CODIGO; 0 when the client has none
    QByteArray image; // CFG_BINDADOS as stored, of any length
};

// LerConfiguracoes: version 0 means the client's newest version.
StoredConfiguration lerConfiguracoes(DataModule& data, int client, int version);

// SalvarConfiguracoes: adds a version row with the image, operated by the
// operator logged in, and records history "Alteração configuração" with its
// number. The outcome's code is the new version.
SaveOutcome salvarConfiguracoes(DataModule& data, int client, const QByteArray& image);

// The comment lines of a version; empty when it has none.
QStringList lerComentarios(DataModule& data, int version);
// Stores the lines for a version: a new version always gets a row of its own,
// an existing one has its row rewritten (or created when it has none).
SaveOutcome salvarComentarios(DataModule& data, int client, int version, bool newVersion,
                              const QStringList& lines);

} // namespace vxp::db
