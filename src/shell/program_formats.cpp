/*
 * Sets the process-wide QLocale default from the program's language, and formats dates with the
 * header's fixed Qt format strings rather than a locale layout.
 */
#include "shell/program_formats.h"

#include "catalog/language.h"

#include <QLocale>

namespace vxp::shell {

void applyProgramFormats() {
    QLocale::setDefault(catalog::programLocale());
}

QString shortDateText(const QDate& date) {
    return date.toString(QLatin1String(kShortDateFormat));
}

QString dateTimeText(const QDateTime& moment) {
    return moment.toString(QLatin1String(kDateTimeFormat));
}

} // namespace vxp::shell
