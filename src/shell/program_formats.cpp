#include "shell/program_formats.h"

namespace vxp::shell {

QLocale programLocale() {
    // Brazilian Portuguese has exactly the program's separators.
    return QLocale(QLocale::Portuguese, QLocale::Brazil);
}

void applyProgramFormats() {
    QLocale::setDefault(programLocale());
}

QString shortDateText(const QDate& date) {
    return date.toString(QLatin1String(kShortDateFormat));
}

QString dateTimeText(const QDateTime& moment) {
    return moment.toString(QLatin1String(kDateTimeFormat));
}

} // namespace vxp::shell
