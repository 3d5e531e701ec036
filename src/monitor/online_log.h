#pragma once
// Diagnostic text log of the Novo and large-panel frames' status handling: one file per
// client and day in the program folder, switched on by the setting Log of
// section Comunicacao. A log that cannot be written stays silent; it never
// disturbs monitoring. The file is never opened through a symbolic link.
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <functional>

namespace vxp::monitor {

class OnlineLog {
  public:
    using WallClock = std::function<QDateTime()>;

    // The file is <programFolder>/ON_<client reduced to a file name of this folder>_<ddMMyy>.TXT,
    // dated by `clock` at each entry. With `enabled` false nothing is ever written.
    OnlineLog(const QString& programFolder, const QString& clientName, bool enabled,
              WallClock clock = &QDateTime::currentDateTime);

    // Where the bytes of an entry go: after the message and ": " (the Novo
    // frame), or on a line of their own after four blanks (the large panel).
    enum class BytesAt { AfterMessage, NextLine };

    // An empty line, then the program version, the time and the message;
    // the bytes follow as upper-case hexadecimal, twenty to a line.
    void write(const QString& message, QByteArrayView bytes = {}, BytesAt at = BytesAt::AfterMessage) const;

  private:
    QString filePrefix_;
    bool enabled_;
    WallClock clock_;
};

} // namespace vxp::monitor
