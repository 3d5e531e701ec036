#pragma once
// The date and number formats of the whole program. Day names and numbers
// follow the program's language (catalog::programLocale()), never the
// desktop's regional settings; the date layouts are fixed: dates with "/".
#include <QDate>
#include <QDateTime>
#include <QString>

namespace vxp::shell {

inline constexpr char kShortDateFormat[] = "dd/MM/yy";
inline constexpr char kDateTimeFormat[] = "dd/MM/yyyy hh:mm:ss";

// Makes the locale of the program's language the default of every QLocale()
// the program creates; once, at start, before any window shows a date or a
// number.
void applyProgramFormats();

QString shortDateText(const QDate& date);
// The form in which grids and lists show a stored moment.
QString dateTimeText(const QDateTime& moment);

} // namespace vxp::shell
