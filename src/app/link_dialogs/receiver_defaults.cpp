#include "app/link_dialogs/receiver_defaults.h"

namespace vxp::app {
namespace {

constexpr int kDescriptionLength = 30;
// "RECEPTOR" and the character that joins it to the rest of the name.
constexpr int kReceiverWordLength = 9;

} // namespace

QString firstReceiverDescription(const QString& computerName) {
    QString name = computerName;
    const qsizetype word = name.indexOf(QStringLiteral("RECEPTOR"), 0, Qt::CaseInsensitive);
    if (word >= 0) name.remove(word, kReceiverWordLength);
    return (QStringLiteral("Receptor IP ") + name).trimmed().left(kDescriptionLength);
}

} // namespace vxp::app
