#pragma once
// The activity history written to a file the operator opens elsewhere: a
// spreadsheet (comma-separated text) or a browser (an HTML table).
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace vxp::ui {

struct ExportTable {
    QStringList headers;
    QList<QStringList> rows;
};

// How a line break inside a cell is written: as it is, or as one 0x0B
// (the event export's rule).
enum class CellLineBreaks { Kept, VerticalTab };

// UTF-8 with a byte-order mark (so spreadsheets read the accents), a header
// row, CRLF line ends; a field is quoted, its quotes doubled, when it holds a
// comma, a quote or a line break. A cell that starts with "=", "+", "-" or "@"
// gets an apostrophe in front, so that a spreadsheet shows it as text instead
// of running it as a formula.
QByteArray tableCsv(const ExportTable& table, CellLineBreaks lineBreaks = CellLineBreaks::Kept);

// A whole UTF-8 page with one table; every text is escaped.
QByteArray tableHtml(const ExportTable& table, const QString& title);

} // namespace vxp::ui
