#pragma once
// vxp db client import FILE.csv: a client per row of a CSV file whose header
// names the columns by the options of vxp db client add (see
// db_client_fields.h), in any order.
#include "cli/csv_records.h"
#include "db/data_module.h"

#include <QList>
#include <QString>

#include <variant>

namespace vxp::cli {

inline constexpr int kExitImportUnreadable = 2;

// The file's records, or why it cannot be read: it cannot be opened, holds
// more than 64 MiB, is not UTF-8 text, or has no header line.
std::variant<QList<CsvRecord>, QString> readImportFile(const QString& path);

// Stores every row the client editor's rules accept, each in its own
// transaction; names each stored row's client on stdout and each refused row
// with its line and reason on stderr. The exit status: 0 when every row was
// stored, 1 when some were refused, 2 when the header cannot be read (an
// unknown or repeated column, a malformed line).
int importClients(db::DataModule& data, const QList<CsvRecord>& records);

} // namespace vxp::cli
