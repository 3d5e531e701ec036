/*
 * Parses comma-separated text into records and writes one record back. readCsv skips line ends
 * between records and hands each other start to readRecord, which scans characters with an
 * in-quotes and a quote-closed state, splits on commas and stops just past the record's line end.
 * Both share the position and the line counter. A malformed record keeps its fields and an error,
 * and parsing goes on with the next record.
 */
#include "cli/csv_records.h"

namespace vxp::cli {
namespace {

constexpr QChar kQuote = u'"';
constexpr QChar kComma = u',';

bool isLineEnd(QChar c) {
    return c == u'\n' || c == u'\r';
}

// Reads one record from text at position, which ends after the record's line
// end; line counts the line breaks passed.
CsvRecord readRecord(const QString& text, qsizetype& position, int& line) {
    CsvRecord record;
    record.line = line;
    QString field;
    bool quoted = false;      // inside a quoted field
    bool afterQuoted = false; // a quoted field was closed
    for (; position < text.size(); ++position) {
        const QChar c = text[position];
        if (quoted) {
            // A doubled quote inside quotes is one literal quote, and both characters are
            // consumed: "a""b" gives the field a"b.
            if (c == kQuote && position + 1 < text.size() && text[position + 1] == kQuote) {
                field += kQuote;
                ++position;
            } else if (c == kQuote) {
                quoted = false;
                afterQuoted = true;
            } else {
                // Only LF is counted here, so a CR LF inside a quoted field advances line once and
                // both characters stay in the field.
                if (c == u'\n') ++line;
                field += c;
            }
            continue;
        }
        if (c == kComma) {
            record.fields.append(field);
            field.clear();
            afterQuoted = false;
        } else if (isLineEnd(c)) {
            if (c == u'\r' && position + 1 < text.size() && text[position + 1] == u'\n') ++position;
            ++position;
            ++line;
            break;
        } else if (afterQuoted) {
            // Only the first error of a record is kept; the stray character is dropped.
            if (record.error.isEmpty()) record.error = QStringLiteral("text after a closing quote");
        } else if (c == kQuote && field.isEmpty()) {
            quoted = true;
        } else {
            field += c;
        }
    }
    // The field read so far is still appended, so an unclosed quote yields its text up to the end.
    if (quoted) record.error = QStringLiteral("a quote is not closed");
    record.fields.append(field);
    return record;
}

} // namespace

QList<CsvRecord> readCsv(const QString& text) {
    QList<CsvRecord> records;
    qsizetype position = text.startsWith(QChar(0xFEFF)) ? 1 : 0;
    int line = 1;
    while (position < text.size()) {
        if (isLineEnd(text[position])) {
            // CR LF counts as one line: a CR followed by LF is skipped uncounted and the LF then
            // counts; a lone CR counts by itself.
            if (text[position] == u'\n' || position + 1 == text.size() || text[position + 1] != u'\n') ++line;
            ++position;
            continue;
        }
        records.append(readRecord(text, position, line));
    }
    return records;
}

QString csvLine(const QStringList& fields) {
    QStringList written;
    for (const QString& field : fields) {
        const bool needsQuotes = field.contains(kComma) || field.contains(kQuote) || field.contains(u'\n') ||
                                 field.contains(u'\r');
        written.append(needsQuotes ? kQuote + QString(field).replace(kQuote, QStringLiteral("\"\"")) + kQuote
                                   : field);
    }
    return written.join(kComma) + u'\n';
}

} // namespace vxp::cli
