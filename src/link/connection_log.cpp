/*
 * Writes a readable trace of a connection's frames to a text file with one file per day. record()
 * counts transmissions and retransmissions. Then, unless logging is off or already cut, it formats
 * a header with the code name and any request address, a hex dump and an optional CRC. The address
 * of the last request sent is remembered so that the read reply after it can show that address
 * too. append() opens the file on each call, puts a version line at the top of an empty file and
 * cuts logging once the byte limit would be passed.
 */
#include "link/connection_log.h"

#include "catalog/app_info.h"
#include "catalog/language.h"
#include "link/code_names.h"
#include "link/log_file.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <utility>
#include <vector>

namespace vxp::link {

namespace {

constexpr std::uint8_t kReadRequest = 0x12;
constexpr std::uint8_t kWriteRequest = 0x13;
constexpr std::uint8_t kEventCodeWriteRequest = 0x1A;
constexpr std::uint8_t kReadReply = 0x92;
constexpr std::uint8_t kReplyBit = 0x80;
constexpr std::uint8_t kForwardMarker = 0xE7;
constexpr std::uint8_t kStuffByte = 0x10;
// Length, command and up to three address bytes.
constexpr std::size_t kMessageHeadBytes = 5;
constexpr std::size_t kDumpBytesPerLine = 20;
// The logs are read with Windows tools in the field.
const QString kLineEnd = QStringLiteral("\r\n");

bool isAddressedRequest(std::uint8_t command) {
    return command == kReadRequest || command == kWriteRequest || command == kEventCodeWriteRequest;
}

QString hexText(std::uint32_t value, int digits) {
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

// The first message bytes of a panel frame: the start byte is skipped and
// every stuffing 0x10 dropped, so the byte after it is taken as it stands.
std::vector<std::uint8_t> panelMessageHead(std::span<const std::uint8_t> frame) {
    std::vector<std::uint8_t> head;
    bool escaped = false;
    for (std::size_t i = 1; i < frame.size() && head.size() < kMessageHeadBytes; ++i) {
        if (frame[i] == kStuffByte && !escaped) {
            escaped = true;
            continue;
        }
        escaped = false;
        head.push_back(frame[i]);
    }
    return head;
}

// The first message bytes of a network frame, which follow its count byte and
// marker unstuffed.
std::vector<std::uint8_t> networkMessageHead(std::span<const std::uint8_t> frame) {
    // A frame of two bytes or fewer holds no message, so the head is empty and no inner code or
    // address is shown.
    if (frame.size() <= 2) return {};
    const auto message = frame.subspan(2);
    return {message.begin(), message.begin() + std::min(message.size(), kMessageHeadBytes)};
}

QString timeText(const QDateTime& now) {
    return now.time().toString(QStringLiteral("hh:mm:ss zzz"));
}

} // namespace

ConnectionLog::ConnectionLog(const QString& programFolder, const QString& clientName,
                             catalog::ModelCode model, LogFraming framing, bool enabled, WallClock clock,
                             qint64 limitBytes)
    : filePrefix_(
          QDir(programFolder)
              .filePath(QStringLiteral("COM_") + catalog::clientFileName(clientName) + QLatin1Char('_'))),
      model_(model), framing_(framing), enabled_(enabled), clock_(std::move(clock)), limitBytes_(limitBytes) {
}

void ConnectionLog::record(const QString& name, std::span<const std::uint8_t> frameBytes, std::uint16_t crc,
                           bool crcFlag, std::uint8_t code) {
    // Counting happens before the enabled and cut checks, so the traffic totals stay complete even
    // when nothing is written.
    if (name == QLatin1String("TX"))
        ++traffic_.roundTrips;
    else if (name.startsWith(QLatin1String("TX TENTATIVA")))
        ++traffic_.retransmissions;
    if (!enabled_ || cut_) return;
    const QDateTime now = clock_();
    const QString time = timeText(now);

    // The disconnect entry also clears the remembered address, so a later reply is not labelled
    // with a stale one.
    if (name == QLatin1String("FIM")) {
        lastRequestAddress_.reset();
        append(now, kLineEnd + time + QStringLiteral("   DESCONEXÃO") + kLineEnd);
        return;
    }

    const bool received = name.startsWith(QLatin1String("RX"));
    // Every frame sent replaces the remembered address, with nullopt when the frame is not a
    // memory request. A read reply is therefore labelled only by the request just before it.
    if (!received) lastRequestAddress_ = requestAddress(frameBytes, code);

    QString text = kLineEnd + time + QStringLiteral("   ") + name + QStringLiteral(": ") +
                   codeName(code, model_) + frameDetails(received, frameBytes, code) + kLineEnd;

    text += name + QStringLiteral(": ");
    for (std::size_t i = 0; i < frameBytes.size(); ++i) {
        text += hexText(frameBytes[i], 2) + QLatin1Char(' ');
        // After every 20th byte the dump wraps to an indented line. A frame of exactly 20 bytes
        // therefore ends with that wrap followed by the line end.
        if ((i + 1) % kDumpBytesPerLine == 0) text += kLineEnd + QStringLiteral("    ");
    }
    text += kLineEnd;

    if (crcFlag) text += QStringLiteral("CRC: ") + hexText(crc, 4) + kLineEnd;
    append(now, text);
}

QString ConnectionLog::frameDetails(bool received, std::span<const std::uint8_t> frameBytes,
                                    std::uint8_t code) const {
    // Inner details are decoded only for forwarded network frames. In panel framing the head stays
    // empty, so a received frame gets no details and a sent frame gets only its address.
    const bool forwarded = framing_ == LogFraming::NetworkFrame && code == kForwardMarker;
    const std::vector<std::uint8_t> head =
        forwarded ? networkMessageHead(frameBytes) : std::vector<std::uint8_t>{};

    if (received) {
        if (head.size() < 2) return {};
        // head[0] is the message's length byte and head[1] its reply code. Clearing bit 7 names
        // the request being answered, so 0x92 is logged under the name of 0x12.
        QString text = QStringLiteral("  ") +
                       codeName(static_cast<std::uint8_t>(head[1] & ~kReplyBit), model_) +
                       QStringLiteral("  NBytes: ") + QString::number(head[0]) + QStringLiteral("  ");
        if (head[1] == kReadReply && lastRequestAddress_) text += addressText(*lastRequestAddress_);
        return text;
    }

    QString text;
    if (head.size() >= 2) text = QStringLiteral("  ") + codeName(head[1], model_);
    if (lastRequestAddress_) text += addressText(*lastRequestAddress_);
    return text;
}

std::optional<std::uint32_t> ConnectionLog::requestAddress(std::span<const std::uint8_t> frameBytes,
                                                           std::uint8_t code) const {
    std::vector<std::uint8_t> head;
    if (framing_ == LogFraming::PanelFrame) {
        head = panelMessageHead(frameBytes);
    } else if (code == kForwardMarker) {
        head = networkMessageHead(frameBytes);
    }
    const std::size_t addressBytes = catalog::isLargePanel(model_) ? 3 : 2;
    // The head must hold the length, the command and the full address: 4 bytes with 2-byte
    // addresses and 5 on the large panel, which is why kMessageHeadBytes is 5.
    if (head.size() < 2 + addressBytes || !isAddressedRequest(head[1])) return std::nullopt;

    std::uint32_t address = 0;
    for (std::size_t i = 0; i < addressBytes; ++i)
        address = (address << 8) | head[2 + i];
    return address;
}

QString ConnectionLog::addressText(std::uint32_t address) const {
    // On the large panel the address shows six hex digits plus the decimal value padded to four
    // digits, e.g. 0x0002A3 (0675).
    if (!catalog::isLargePanel(model_)) return QStringLiteral("  0x") + hexText(address, 4);
    return QStringLiteral("  0x") + hexText(address, 6) + QStringLiteral("  (") +
           QStringLiteral("%1").arg(address, 4, 10, QLatin1Char('0')) + QLatin1Char(')');
}

void ConnectionLog::append(const QDateTime& now, const QString& text) {
    const QString path = filePrefix_ + now.date().toString(QStringLiteral("ddMMyy")) + QStringLiteral(".TXT");
    QFile file;
    if (!openLogForAppend(path, file)) return;
    const bool empty = file.size() == 0;

    QByteArray content = text.toUtf8();
    // The limit counts the bytes this object has written, not the file's size. Once the limit
    // would be exceeded, the frame text is replaced by a single cut-off notice, and cut_ stops
    // every later record.
    if (bytesWritten_ + content.size() > limitBytes_) {
        cut_ = true;
        content = (kLineEnd + timeText(now) +
                   QStringLiteral("   Registro interrompido: limite de %1 bytes por conexão alcançado")
                       .arg(limitBytes_) +
                   kLineEnd)
                      .toUtf8();
    }
    if (empty)
        content.prepend((QStringLiteral("Versão: ") + catalog::applicationVersion() + kLineEnd).toUtf8());
    // Only a successful write counts towards the limit. A failed open or write drops the text
    // without any report.
    if (file.write(content) > 0) bytesWritten_ += content.size();
}

} // namespace vxp::link
