/*
 * Reads a CSV import file into records and stores one client per data row. readImportFile bounds,
 * decodes and parses the file; importClients then maps the header's columns to option names with
 * columnsOf, and for each later record importRow builds a form through clientFormOf and stores it
 * through storeNewClient. A refused row is reported and counted without stopping the rows after
 * it; only a bad header ends the import before any row is stored.
 */
#include "cli/db_client_import.h"

#include "cli/db_client_fields.h"
#include "cli/db_client_store.h"

#include <QFile>
#include <QStringDecoder>

#include <cstdio>
#include <optional>

namespace vxp::cli {
namespace {

// format receives the line number as %d and then the text as UTF-8 for %s, in that order.
void report(const char* format, int line, const QString& text) {
    std::fprintf(stderr, format, line, text.toUtf8().constData());
}

// The option of each column, or why the header is refused.
std::variant<QStringList, QString> columnsOf(const CsvRecord& header) {
    if (!header.error.isEmpty()) return QStringLiteral("header: %1").arg(header.error);
    QStringList options;
    for (const QString& cell : header.fields) {
        const QString name = cell.trimmed();
        std::optional<QString> option;
        for (const ClientField& field : clientFields())
            if (columnName(field) == name) option = QString::fromLatin1(field.option);
        if (!option) return QStringLiteral("header: unknown column \"%1\"").arg(name);
        // Without this check, importRow's QMap would keep only the later of the two cells.
        if (options.contains(*option)) return QStringLiteral("header: column \"%1\" given twice").arg(name);
        options.append(*option);
    }
    return options;
}

// The reason the row is refused; the stored client's code is in *code.
std::optional<QString> importRow(db::DataModule& data, const QStringList& options, const CsvRecord& row,
                                 int* code) {
    // A record the CSV reader marked as malformed is refused before its fields are looked at.
    if (!row.error.isEmpty()) return row.error;
    // A row is refused whole when its cell count differs from the header's, for example 11 fields
    // under a 12-column header.
    if (row.fields.size() != options.size())
        return QStringLiteral("%1 fields where the header has %2").arg(row.fields.size()).arg(options.size());
    QMap<QString, QString> values;
    for (qsizetype i = 0; i < options.size(); ++i)
        values.insert(options[i], row.fields[i]);
    const auto form = clientFormOf(values);
    if (const auto* refusal = std::get_if<QString>(&form)) return *refusal;
    const db::SaveOutcome saved = storeNewClient(data, std::get<db::ClientForm>(form));
    if (!saved.saved) return saved.message;
    *code = saved.code;
    return std::nullopt;
}

} // namespace

std::variant<QList<CsvRecord>, QString> readImportFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
    // Far more than any installation's client list; a device without an end
    // (or a file of another kind) is refused after one byte past it.
    constexpr qint64 kMaxImportBytes = 64 * 1024 * 1024;
    // Asking for one byte past the limit tells a file of exactly 64 MiB apart from a longer one,
    // without reading all of the longer one.
    const QByteArray bytes = file.read(kMaxImportBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
    if (bytes.size() > kMaxImportBytes)
        return QStringLiteral("%1 holds more than %2 MiB; import it in parts")
            .arg(path)
            .arg(kMaxImportBytes / (1024 * 1024));
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    // Any invalid UTF-8 sequence in the file refuses the whole file rather than the row it is in.
    if (utf8.hasError()) return QStringLiteral("%1 is not UTF-8 text").arg(path);
    const QList<CsvRecord> records = readCsv(text);
    // An empty file yields no records and is refused here, which is what lets importClients call
    // records.first() without a check.
    if (records.isEmpty()) return QStringLiteral("%1 has no header line").arg(path);
    return records;
}

int importClients(db::DataModule& data, const QList<CsvRecord>& records) {
    const auto columns = columnsOf(records.first());
    if (const auto* refusal = std::get_if<QString>(&columns)) {
        report("vxp: line %d: %s\n", records.first().line, *refusal);
        return kExitImportUnreadable;
    }
    const QStringList& options = std::get<QStringList>(columns);
    int stored = 0;
    int refused = 0;
    // Starts at 1 to skip the header. Each row is stored on its own, so rows stored before a
    // refused one stay stored.
    for (qsizetype i = 1; i < records.size(); ++i) {
        int code = 0;
        if (const auto reason = importRow(data, options, records[i], &code)) {
            report("vxp: line %d: %s\n", records[i].line, *reason);
            ++refused;
        } else {
            // Stored rows go to stdout, while refusals and the final count go to stderr, so stdout
            // lists only the created clients.
            std::printf("line %d: client %d\n", records[i].line, code);
            ++stored;
        }
    }
    std::fprintf(stderr, "vxp: %d stored, %d refused\n", stored, refused);
    // One refused row gives 1 even when every other row was stored; a file with only a header line
    // gives 0.
    return refused == 0 ? 0 : 1;
}

} // namespace vxp::cli
