#pragma once
// Comma-separated text, as spreadsheets write it: a field in double quotes may
// hold commas, line breaks and doubled quotes.
#include <QList>
#include <QString>
#include <QStringList>

namespace vxp::cli {

struct CsvRecord {
    int line = 0; // where the record starts, from 1
    QStringList fields;
    QString error; // why the record is malformed; empty when it is not
};

// The records of text: CR LF or LF ends one; blank lines are none; a UTF-8
// byte-order mark at the start is dropped. A quoted field must be followed by
// a comma or the end of its record, and must be closed before the text ends.
QList<CsvRecord> readCsv(const QString& text);

// One record with its line end; fields holding a comma, a quote or a line
// break are quoted.
QString csvLine(const QStringList& fields);

} // namespace vxp::cli
