#include "editor/report/report_formats.h"

#include "catalog/language.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vxp::editor {
namespace {

// "675" or "0-29,35": runs of consecutive addresses as first-last.
QString addressList(const ReportEntry& entry) {
    const std::vector<int> addresses = entry.addresses();
    QStringList list;
    for (std::size_t i = 0; i < addresses.size();) {
        std::size_t last = i;
        while (last + 1 < addresses.size() && addresses[last + 1] == addresses[last] + 1)
            ++last;
        list << (last == i ? QString::number(addresses[i])
                           : QString::number(addresses[i]) + u'-' + QString::number(addresses[last]));
        i = last + 1;
    }
    return list.join(QLatin1Char(','));
}

// "Zonas / Partição (01)"
QString entryName(const ReportEntry& entry) {
    QString name = entry.page + QStringLiteral(" / ") + entry.setting;
    if (entry.item) name += QStringLiteral(" (") + *entry.item + QLatin1Char(')');
    return name;
}

QJsonObject entryObject(const ReportEntry& entry) {
    QJsonArray addresses;
    for (int address : entry.addresses())
        addresses.append(address);
    return {{QStringLiteral("page"), entry.page},
            {QStringLiteral("setting"), entry.setting},
            {QStringLiteral("item"), entry.item ? QJsonValue(*entry.item) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("addresses"), addresses}};
}

QJsonObject documentHead(const ReportSubject& subject) {
    return {{QStringLiteral("model"), subject.model}, {QStringLiteral("firmware"), subject.firmware}};
}

QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

} // namespace

QString reportText(const std::vector<ReportEntry>& entries, const ReportSubject& subject) {
    QString text;
    for (const ReportEntry& entry : entries)
        text += entryName(entry) + QStringLiteral(": ") + entry.shownValue(subject.showSecrets) +
                QStringLiteral("  [") + addressList(entry) + QStringLiteral("]\n");
    return text;
}

QByteArray reportJson(const std::vector<ReportEntry>& entries, const ReportSubject& subject) {
    QJsonArray list;
    for (const ReportEntry& entry : entries) {
        QJsonObject object = entryObject(entry);
        object.insert(QStringLiteral("value"), entry.shownValue(subject.showSecrets));
        list.append(object);
    }
    QJsonObject document = documentHead(subject);
    document.insert(QStringLiteral("settings"), list);
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

QString reportHtml(const std::vector<ReportEntry>& entries, const ReportSubject& subject) {
    const QString title = catalog::lookup("Relatório");
    QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>") +
                   escaped(title) + QStringLiteral("</title></head>\n<body>\n<h1>") + escaped(title) +
                   QStringLiteral("</h1>\n");
    if (!subject.header.empty()) {
        html += QStringLiteral("<table class=\"header\">\n");
        for (const auto& [caption, value] : subject.header)
            html += QStringLiteral("<tr><th>") + escaped(caption) + QStringLiteral("</th><td>") +
                    escaped(value) + QStringLiteral("</td></tr>\n");
        html += QStringLiteral("</table>\n");
    }
    QString page;
    for (const ReportEntry& entry : entries) {
        if (entry.page != page) {
            if (!page.isNull()) html += QStringLiteral("</table>\n");
            page = entry.page;
            html += QStringLiteral("<h2>") + escaped(page) +
                    QStringLiteral("</h2>\n<table class=\"page\">\n<tr><th>") +
                    escaped(catalog::lookup("Configuração")) + QStringLiteral("</th><th>") +
                    escaped(catalog::lookup("Item")) + QStringLiteral("</th><th>") +
                    escaped(catalog::lookup("Valor")) + QStringLiteral("</th><th>") +
                    escaped(catalog::lookup("Endereços")) + QStringLiteral("</th></tr>\n");
        }
        html += QStringLiteral("<tr><td>") + escaped(entry.setting) + QStringLiteral("</td><td>") +
                escaped(entry.item.value_or(QString())) + QStringLiteral("</td><td>") +
                escaped(entry.shownValue(subject.showSecrets)) + QStringLiteral("</td><td>") +
                addressList(entry) + QStringLiteral("</td></tr>\n");
    }
    if (!page.isNull()) html += QStringLiteral("</table>\n");
    return html + QStringLiteral("</body></html>\n");
}

QString differencesText(const std::vector<Difference>& differences, const ReportSubject& subject) {
    QString text;
    for (const Difference& difference : differences) {
        const ReportEntry& entry = difference.before;
        const QString after = entry.secret && !subject.showSecrets ? maskedSecret() : difference.after;
        text += entryName(entry) + QStringLiteral(": ") + entry.shownValue(subject.showSecrets) +
                QStringLiteral(" -> ") + after + QStringLiteral("  [") + addressList(entry) +
                QStringLiteral("]\n");
    }
    return text;
}

QByteArray differencesJson(const std::vector<Difference>& differences, const ReportSubject& subject) {
    QJsonArray list;
    for (const Difference& difference : differences) {
        const ReportEntry& entry = difference.before;
        QJsonObject object = entryObject(entry);
        object.insert(QStringLiteral("old"), entry.shownValue(subject.showSecrets));
        object.insert(QStringLiteral("new"),
                      entry.secret && !subject.showSecrets ? maskedSecret() : difference.after);
        list.append(object);
    }
    QJsonObject document = documentHead(subject);
    document.insert(QStringLiteral("changes"), list);
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

} // namespace vxp::editor
