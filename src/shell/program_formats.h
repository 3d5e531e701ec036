#pragma once
// The number and date formats of the whole program, the same on every
// desktop whatever its regional settings: thousands ".", decimal ",", dates
// with "/".
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

namespace vxp::shell {

inline constexpr char kShortDateFormat[] = "dd/MM/yy";
inline constexpr char kDateTimeFormat[] = "dd/MM/yyyy hh:mm:ss";

QLocale programLocale();
// Makes programLocale() the default of every QLocale() the program creates;
// once, at start, before any window shows a number.
void applyProgramFormats();

QString shortDateText(const QDate& date);
// The form in which grids and lists show a stored moment.
QString dateTimeText(const QDateTime& moment);

} // namespace vxp::shell
