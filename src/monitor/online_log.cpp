/*
 * Writes timestamped diagnostic entries to one text file per client and day, with any bytes dumped
 * as hexadecimal. Each write opens the file for appending, and an entry that cannot be written is
 * dropped.
 */
#include "monitor/online_log.h"

#include "catalog/app_info.h"
#include "catalog/language.h"
#include "link/log_file.h"

#include <QDir>
#include <QFile>

namespace vxp::monitor {

namespace {

constexpr qsizetype kBytesPerLine = 20;
// The logs are read with Windows tools in the field.
const QString kLineEnd = QStringLiteral("\r\n");

// Each byte becomes two upper-case hex digits and a blank, so 0x0a gives "0A ". After every 20th
// byte, unless it is the last, a line break and four blanks begin the next line; 45 bytes
// therefore give lines of 20, 20 and 5.
QString dump(QByteArrayView bytes) {
    QString text;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        text +=
            QStringLiteral("%1 ").arg(static_cast<std::uint8_t>(bytes[i]), 2, 16, QLatin1Char('0')).toUpper();
        if ((i + 1) % kBytesPerLine == 0 && i + 1 < bytes.size()) text += kLineEnd + QStringLiteral("    ");
    }
    return text;
}

} // namespace

OnlineLog::OnlineLog(const QString& programFolder, const QString& clientName, bool enabled, WallClock clock)
    : filePrefix_(
          QDir(programFolder).filePath(QStringLiteral("ON_") + catalog::clientFileName(clientName) + u'_')),
      enabled_(enabled), clock_(std::move(clock)) {}

void OnlineLog::write(const QString& message, QByteArrayView bytes, BytesAt at) const {
    if (!enabled_) return;
    // One clock reading supplies both the entry's time and the file's date, so an entry never
    // lands in a file dated differently from its own time.
    const QDateTime now = clock_();
    QString entry = kLineEnd + catalog::applicationVersion() + QStringLiteral("  ") +
                    now.time().toString(QStringLiteral("hh:mm:ss zzz")) + QStringLiteral("   ") + message;
    if (!bytes.isEmpty())
        entry += (at == BytesAt::NextLine ? kLineEnd + QStringLiteral("    ") : QStringLiteral(": ")) +
                 dump(bytes);
    // The date is written as day, month and two-digit year.
    const QString path = filePrefix_ + now.date().toString(QStringLiteral("ddMMyy")) + QStringLiteral(".TXT");
    QFile file;
    // If the file cannot be opened, the entry is dropped without notice.
    if (!link::openLogForAppend(path, file)) return;
    // With the leading CRLF, every entry is set off by an empty line.
    file.write((entry + kLineEnd).toUtf8());
}

} // namespace vxp::monitor
