#pragma once
// Diagnostic text log of the Novo frame's status handling: one file per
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

    // An empty line, then the program version, the time and the message;
    // bytes follow the message after ": " as upper-case hexadecimal, twenty
    // to a line.
    void write(const QString& message, QByteArrayView bytes = {}) const;

  private:
    QString filePrefix_;
    bool enabled_;
    WallClock clock_;
};

} // namespace vxp::monitor
