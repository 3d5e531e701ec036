#pragma once
// The images vxp show and vxp diff read from a database: the versions a
// client's configuration (CONFIGORX) or names (MESSAGEORX) were stored in,
// with the client's model and firmware and the lines that head a report.
#include "catalog/model_catalog.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>
#include <variant>
#include <vector>

namespace vxp::cli {

struct ReportImages {
    catalog::ModelCode model = 0;
    catalog::FirmwareByte firmware = 0;
    QList<QByteArray> images;
    // Client, account, model, firmware, version date and operator: caption, value.
    std::vector<std::pair<QString, QString>> header;
};

enum class StoredKind { Configuration, Names };

// The versions of the client (none given: its newest one), each filled to the
// model's image size of that kind; else the reason. Every value is a bound
// parameter.
std::variant<ReportImages, QString> storedImages(const QString& database, int client, StoredKind kind,
                                                 const QList<int>& versions, int wanted);

} // namespace vxp::cli
