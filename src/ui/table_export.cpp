/*
 * Serialises an ExportTable into CSV or HTML bytes. For CSV, each cell is first guarded against
 * being read as a formula, then quoted, then has its line breaks replaced when asked. The headers
 * come first, and each row is one line ending in CRLF. For HTML, every header and cell is escaped
 * into a single table inside a fixed page.
 */
#include "ui/table_export.h"

namespace vxp::ui {
namespace {

// A spreadsheet takes a cell that starts with one of these as a formula and
// runs it; an apostrophe in front makes it plain text there.
bool readsAsFormula(const QString& text) {
    return !text.isEmpty() && QStringView(u"=+-@").contains(text.front());
}

QString csvField(const QString& cell, CellLineBreaks lineBreaks) {
    // The guard comes before the quoting test, so the apostrophe ends up inside the quotes: -1,5
    // becomes "'-1,5".
    const QString text = readsAsFormula(cell) ? u'\'' + cell : cell;
    const bool needsQuotes =
        text.contains(u',') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r');
    if (!needsQuotes) return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    // A cell holding a break always needs quotes, so it always reaches this step. CRLF is replaced
    // first, so that the pair becomes one 0x0B and not two.
    if (lineBreaks == CellLineBreaks::VerticalTab) {
        quoted.replace(QStringLiteral("\r\n"), QStringLiteral("\x0B"));
        quoted.replace(u'\r', u'\x0B');
        quoted.replace(u'\n', u'\x0B');
    }
    return u'"' + quoted + u'"';
}

QString csvLine(const QStringList& fields, CellLineBreaks lineBreaks) {
    QStringList quoted;
    quoted.reserve(fields.size());
    for (const QString& field : fields)
        quoted << csvField(field, lineBreaks);
    return quoted.join(u',') + QStringLiteral("\r\n");
}

QString htmlRow(const QStringList& cells, const char* tag) {
    // The tag is only th or td here and goes in unescaped; only cell texts are escaped.
    const QString open = QStringLiteral("<%1>").arg(QLatin1String(tag));
    const QString close = QStringLiteral("</%1>").arg(QLatin1String(tag));
    QString row = QStringLiteral("<tr>");
    for (const QString& cell : cells)
        row += open + cell.toHtmlEscaped() + close;
    return row + QStringLiteral("</tr>\n");
}

} // namespace

QByteArray tableCsv(const ExportTable& table, CellLineBreaks lineBreaks) {
    QString text = csvLine(table.headers, lineBreaks);
    for (const QStringList& row : table.rows)
        text += csvLine(row, lineBreaks);
    // The BOM is added to the encoded bytes, once, at the very start of the file.
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

QByteArray tableHtml(const ExportTable& table, const QString& title) {
    // The title is escaped like the cells, since it comes from the caller.
    QString page = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>") +
                   title.toHtmlEscaped() +
                   QStringLiteral("</title>\n<style>table{border-collapse:collapse;font-family:sans-serif}"
                                  "th,td{border:1px solid #888;padding:2px 6px;text-align:left}"
                                  "th{background:#dde}</style>\n</head>\n<body>\n<table>\n<thead>\n") +
                   htmlRow(table.headers, "th") + QStringLiteral("</thead>\n<tbody>\n");
    for (const QStringList& row : table.rows)
        page += htmlRow(row, "td");
    page += QStringLiteral("</tbody>\n</table>\n</body>\n</html>\n");
    return page.toUtf8();
}

} // namespace vxp::ui
