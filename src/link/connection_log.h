#pragma once
// Diagnostic text log of every frame the panel link sends and receives: one
// file per client and day in the program folder, switched on by the settings.
// A log that cannot be written stays silent; it never disturbs the session.
// The file is never opened through a symbolic link, and one connection writes
// at most a bounded amount, so a panel that floods the link cannot fill the disk.
#include "catalog/model_catalog.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace vxp::link {

// How the frames of the link are shaped: the stuffed panel frame of the modem
// and serial cable, or the network frame (count, 0xE7, message) of TCP links.
enum class LogFraming { PanelFrame, NetworkFrame };

// What one connection may write before its log stops, with a last line saying so.
inline constexpr qint64 kConnectionLogLimitBytes = 4 * 1024 * 1024;

// What one connection sent: its requests, each answered or given up, and the
// times one of them was sent again for want of its reply.
struct LinkTraffic {
    int roundTrips = 0;
    int retransmissions = 0;
};

class ConnectionLog {
  public:
    using WallClock = std::function<QDateTime()>;

    // The file is <programFolder>/COM_<client reduced to a file-safe name>_<ddMMyy>.TXT,
    // dated by `clock` at each record. With `enabled` false nothing is ever written.
    // One object serves one connection and writes at most `limitBytes`.
    ConnectionLog(const QString& programFolder, const QString& clientName, catalog::ModelCode model,
                  LogFraming framing, bool enabled, WallClock clock = &QDateTime::currentDateTime,
                  qint64 limitBytes = kConnectionLogLimitBytes);

    // Appends one record. `name` starts with "RX" for received frames; "FIM"
    // marks the end of the link. `frameBytes` are the bytes to dump: a sent
    // frame as it went out, a received frame as the receiver collected it.
    // `code` is the command (or relay code) the caller attributes the frame to.
    // The traffic is counted whether or not the log is written.
    void record(const QString& name, std::span<const std::uint8_t> frameBytes, std::uint16_t crc,
                bool crcFlag, std::uint8_t code);

    const LinkTraffic& traffic() const { return traffic_; }

  private:
    // What follows the code's name on the record's first line: the link-specific
    // command name, reply length and address of the request.
    QString frameDetails(bool received, std::span<const std::uint8_t> frameBytes, std::uint8_t code) const;
    std::optional<std::uint32_t> requestAddress(std::span<const std::uint8_t> frameBytes,
                                                std::uint8_t code) const;
    QString addressText(std::uint32_t address) const;
    void append(const QDateTime& now, const QString& text);

    QString filePrefix_;
    catalog::ModelCode model_;
    LogFraming framing_;
    bool enabled_;
    WallClock clock_;
    qint64 limitBytes_;
    qint64 bytesWritten_ = 0;
    bool cut_ = false;
    LinkTraffic traffic_;
    // Address of the last read or write request sent, shown again beside its
    // read reply on TCP links, whose replies do not repeat it.
    std::optional<std::uint32_t> lastRequestAddress_;
};

} // namespace vxp::link
