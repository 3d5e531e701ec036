/*
 * Converts schedule cells to text and back. It builds the row, day and switch titles through the
 * language catalog, shows a stored two-byte pair as "HH:MM", and reads typed text as a QTime. Only
 * timeOfText() parses text, so writeTimeText() and the grid's setData() accept the same texts as
 * times.
 */
#include "editor/pgm_schedule/pgm_schedule_settings.h"

#include "catalog/language.h"

#include <QRegularExpression>

#include <array>

namespace vxp::editor {
namespace {

using catalog::programText;

constexpr std::array<const char*, kWeekDays> kDays{
    programText("Domingo"), programText("Segunda"), programText("Terça"), programText("Quarta"),
    programText("Quinta"),  programText("Sexta"),   programText("Sábado")};

// Pads to two digits: 7 gives "07"; values of 100 or more keep all their digits.
QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString scheduleRowTitle(int row) {
    // Rows 0..15 are the wired outputs, four per expander. Row 6 gives "PGM3 do MPX 02" (6 % 4 + 1
    // = 3, 6 / 4 + 1 = 2); row 16 is the first wireless one, "PGM SF 01".
    if (row < kWiredScheduledOutputs)
        return catalog::lookup("PGM") + QString::number(row % kOutputsPerExpander + 1) +
               catalog::lookup(" do MPX ") + twoDigits(row / kOutputsPerExpander + 1);
    return catalog::lookup("PGM SF ") + twoDigits(row - kWiredScheduledOutputs + 1);
}

QString scheduleDayTitle(int day) {
    // at() throws std::out_of_range for a day outside 0..6.
    return catalog::lookup(kDays.at(static_cast<std::size_t>(day)));
}

QString scheduleSwitchTitle(OutputSwitch kind) {
    return catalog::lookup(kind == OutputSwitch::On ? "Ativa" : "Desat.");
}

QString storedTimeText(const WorkingCopy& copy, int address) {
    // The hour is the second byte. Both bytes are printed as stored, so a byte holding 99 shows
    // "99".
    return twoDigits(copy.byte(address + 1)) + QLatin1Char(':') + twoDigits(copy.byte(address));
}

bool isBlankTimeText(const QString& text) {
    // Matches only spaces, mask underscores and colons; the empty string matches too.
    static const QRegularExpression blank(QStringLiteral("^[\\s_:]*$"));
    return blank.match(text).hasMatch();
}

std::optional<QTime> timeOfText(const QString& text) {
    // Blanks or mask underscores may come before the hour, so "_7:30" reads 07:30. QTime rejects
    // an hour above 23 or a minute above 59, so "24:00" gives nothing.
    static const QRegularExpression time(QStringLiteral("^[\\s_]*(\\d{1,2}):(\\d{2})\\s*$"));
    const QRegularExpressionMatch match = time.match(text);
    if (!match.hasMatch()) return std::nullopt;
    const QTime read(match.captured(1).toInt(), match.captured(2).toInt());
    return read.isValid() ? std::optional(read) : std::nullopt;
}

QString timeText(QTime time) {
    return twoDigits(time.hour()) + QLatin1Char(':') + twoDigits(time.minute());
}

void writeTimeText(WorkingCopy& copy, int address, const QString& text) {
    // Any text that is not a time, a blank one included, stores minute 0 and hour 0.
    const QTime time = timeOfText(text).value_or(QTime(0, 0));
    copy.setByte(address, static_cast<std::uint8_t>(time.minute()));
    copy.setByte(address + 1, static_cast<std::uint8_t>(time.hour()));
}

QString refusedTimeMessage(const QString& text, int row, int day, OutputSwitch kind) {
    const QChar blank = QLatin1Char(' ');
    return catalog::lookup("Horário") + blank + QLatin1Char('"') + text + QLatin1Char('"') + blank +
           catalog::lookup("é incorreto para coluna") + blank + scheduleSwitchTitle(kind) + blank +
           catalog::lookup("de") + blank + scheduleDayTitle(day) + blank + catalog::lookup("para") + blank +
           scheduleRowTitle(row);
}

} // namespace vxp::editor
