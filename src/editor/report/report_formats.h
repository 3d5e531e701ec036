#pragma once
// A report or a difference as text (one line per entry, UTF-8), as JSON, or
// as an HTML document (one table per page, well-formed XML).
#include "editor/report/configuration_diff.h"

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace vxp::editor {

struct ReportSubject {
    catalog::ModelCode model = 0;
    catalog::FirmwareByte firmware = 0;
    bool showSecrets = false;
    // Lines shown above an HTML report (client, account, version...): caption, value.
    std::vector<std::pair<QString, QString>> header{};
};

QByteArray reportText(const std::vector<ReportEntry>& entries, const ReportSubject& subject);
QByteArray reportJson(const std::vector<ReportEntry>& entries, const ReportSubject& subject);
QString reportHtml(const std::vector<ReportEntry>& entries, const ReportSubject& subject);

QByteArray differencesText(const std::vector<Difference>& differences, const ReportSubject& subject);
QByteArray differencesJson(const std::vector<Difference>& differences, const ReportSubject& subject);

} // namespace vxp::editor
