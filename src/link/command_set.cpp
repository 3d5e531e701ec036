/*
 * Builds the panel requests as plain byte arrays: a length byte counting every byte after itself,
 * the command byte, then the payload. Addresses are written big-endian in two or three bytes
 * depending on the model. Small helpers share the layouts of bare commands, one-value commands and
 * memory writes, so the public builders only pick a code and a payload. Partition reads reuse the
 * memory read, and applyPartitionReply turns their replies into updates of a PartitionTarget, with
 * the marker choosing which bytes are replaced.
 */
#include "link/command_set.h"

#include "catalog/panel_conversions.h"

#include <algorithm>

namespace vxp::link {
namespace {

using catalog::ModelCode;

// These addresses and lengths serve both partitionRequest, which reads them, and
// applyPartitionReply, which writes the reply back at the same addresses, so the two always agree.
constexpr std::uint32_t kPartitionSwitchAddress = 675;
constexpr std::uint32_t kZonePartitionMapsAddress = 256;
constexpr std::uint8_t kZonePartitionMapsLength = 32;
constexpr std::uint32_t kStayZoneMapAddress = 376;
constexpr std::uint8_t kStayZoneMapLength = 8;
constexpr std::uint8_t kPasswordTrailer = 0x34;

char byte(std::uint8_t value) {
    return static_cast<char>(value);
}
char byte(RequestCode code) {
    return static_cast<char>(code);
}

QByteArray bare(RequestCode code) {
    QByteArray message;
    message.append(byte(1)).append(byte(code));
    return message;
}

QByteArray withValue(RequestCode code, std::uint8_t value) {
    QByteArray message;
    message.append(byte(2)).append(byte(code)).append(byte(value));
    return message;
}

int addressWidth(ModelCode model) {
    return catalog::isLargePanel(model) ? 3 : 2;
}

// Writes the address most significant byte first. Address 675 (0x2A3) becomes 02 A3 with width 2
// and 00 02 A3 with width 3. Bits above the width are dropped.
void appendAddress(QByteArray& message, ModelCode model, std::uint32_t address) {
    for (int shift = 8 * (addressWidth(model) - 1); shift >= 0; shift -= 8)
        message.append(byte(static_cast<std::uint8_t>(address >> shift)));
}

QByteArray write(RequestCode code, ModelCode model, std::uint32_t address,
                 std::span<const std::uint8_t> data) {
    // Rejects empty data and data that would overflow the length byte. The empty array returned is
    // how the caller sees the refusal.
    if (data.empty() || data.size() > static_cast<std::size_t>(maxWriteDataLength(model))) return {};
    QByteArray message;
    // The length counts the command, the address, the count byte and the data. For example, 10
    // data bytes on a model with 2-byte addresses give 10 + 2 + 2 = 14.
    message.append(byte(static_cast<std::uint8_t>(data.size() + 2 + addressWidth(model))));
    message.append(byte(code));
    appendAddress(message, model, address);
    message.append(byte(static_cast<std::uint8_t>(data.size())));
    message.append(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
    return message;
}

int bypassBitmapLength(ModelCode model) {
    if (catalog::isLargePanel(model)) return 32;
    if (catalog::isExtendedBus(model)) return 8;
    return 6;
}

} // namespace

// Differs from isOnlineRequest only in leaving out 0x1E (ActivatePgm) and the bus and firmware
// codes 0x22..0x25.
bool opensStatusWindow(std::uint8_t code) {
    return code == 0x14 || (code >= 0x16 && code <= 0x19) || (code >= 0x1B && code <= 0x1D) || code == 0x1F;
}

bool isOnlineRequest(std::uint8_t code) {
    return code == 0x14 || (code >= 0x16 && code <= 0x19) || (code >= 0x1B && code <= 0x1F) ||
           (code >= 0x22 && code <= 0x25);
}

bool isMemoryRequest(std::uint8_t code) {
    return code == 0x12 || code == 0x13 || code == 0x1A;
}

QByteArray refreshRequest() {
    return bare(RequestCode::Refresh);
}

// Only exactly six ASCII digits pass. A five-digit string or a non-ASCII digit returns nullopt.
std::optional<QByteArray> passwordRequest(const QString& sixDigits) {
    if (sixDigits.size() != 6) return std::nullopt;
    for (QChar c : sixDigits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    QByteArray message;
    message.append(byte(5)).append(byte(RequestCode::Password));
    // Digits are packed two per byte, the first in the high nibble: "123456" gives 0x12, 0x34,
    // 0x56 before digitToPanel maps each byte.
    for (int i = 0; i < 6; i += 2) {
        const auto high = static_cast<std::uint8_t>(sixDigits[i].unicode() - u'0');
        const auto low = static_cast<std::uint8_t>(sixDigits[i + 1].unicode() - u'0');
        message.append(byte(catalog::digitToPanel(static_cast<std::uint8_t>(high << 4 | low))));
    }
    message.append(byte(kPasswordTrailer));
    return message;
}

QByteArray readRequest(ModelCode model, std::uint32_t address, std::uint8_t count) {
    QByteArray message;
    message.append(byte(static_cast<std::uint8_t>(2 + addressWidth(model))));
    message.append(byte(RequestCode::ReadMemory));
    appendAddress(message, model, address);
    message.append(byte(count));
    return message;
}

// The length byte must hold data + 2 + the address width, so the limit is 255 - 2 - 2 = 251 bytes,
// or 250 on the large panel.
int maxWriteDataLength(ModelCode model) {
    return 255 - 2 - addressWidth(model);
}

QByteArray writeRequest(ModelCode model, std::uint32_t address, std::span<const std::uint8_t> data) {
    return write(RequestCode::WriteMemory, model, address, data);
}

QByteArray eventCodeWriteRequest(ModelCode model, std::uint32_t address, std::span<const std::uint8_t> data) {
    return write(RequestCode::WriteEventCodes, model, address, data);
}

QByteArray readStatusTroubles() {
    return bare(RequestCode::ReadStatusTroubles);
}
QByteArray hangUp() {
    return bare(RequestCode::HangUp);
}
QByteArray remoteArm(std::uint8_t value) {
    return withValue(RequestCode::RemoteArm, value);
}
QByteArray readStatus() {
    return bare(RequestCode::ReadStatus);
}

QByteArray clockAdjust(const std::array<std::uint8_t, 7>& clock) {
    QByteArray message;
    message.append(byte(8)).append(byte(RequestCode::ClockAdjust));
    message.append(reinterpret_cast<const char*>(clock.data()), static_cast<qsizetype>(clock.size()));
    return message;
}

QByteArray statusFunction(std::uint8_t function) {
    return withValue(RequestCode::StatusFunction, function);
}

// The length comes from the model, not from the bitmap given. A 4-byte bitmap on a 6-byte model is
// copied and followed by 2 zero bytes, and a 40-byte bitmap on the large panel is cut to 32 bytes.
QByteArray bypass(ModelCode model, std::span<const std::uint8_t> bitmap) {
    const int length = bypassBitmapLength(model);
    QByteArray message;
    message.append(byte(static_cast<std::uint8_t>(length + 1))).append(byte(RequestCode::Bypass));
    const auto copied = std::min<std::size_t>(bitmap.size(), static_cast<std::size_t>(length));
    message.append(reinterpret_cast<const char*>(bitmap.data()), static_cast<qsizetype>(copied));
    message.append(QByteArray(length - static_cast<qsizetype>(copied), '\0'));
    return message;
}

QByteArray clearZoneMemory() {
    return bare(RequestCode::ClearZoneMemory);
}
QByteArray readZoneStatus() {
    return bare(RequestCode::ReadZoneStatus);
}
QByteArray switchLine(std::uint8_t value) {
    return withValue(RequestCode::SwitchLine, value);
}

// The communicator gets a one-value message carrying only the output. Other models get output and
// state, with length 3.
QByteArray activatePgm(ModelCode model, std::uint8_t output, std::uint8_t state) {
    if (catalog::isCommunicator(model)) return withValue(RequestCode::ActivatePgm, output);
    QByteArray message;
    message.append(byte(3)).append(byte(RequestCode::ActivatePgm)).append(byte(output)).append(byte(state));
    return message;
}

QByteArray statusOnlineGprs() {
    return bare(RequestCode::StatusOnlineGprs);
}
QByteArray busScan() {
    return bare(RequestCode::BusScan);
}
QByteArray busDevices() {
    return bare(RequestCode::BusDevices);
}
QByteArray firmwareDownload() {
    return bare(RequestCode::FirmwareDownload);
}
QByteArray firmwareDownloadPercent() {
    return bare(RequestCode::FirmwareDownloadPercent);
}

// The large panel ignores the marker and always reads one byte at address 675. For other models an
// unknown marker keeps address 675 but sets count to 0, and the marker is still returned with the
// message.
PartitionRead partitionRequest(ModelCode model, std::uint8_t marker) {
    std::uint32_t address = kPartitionSwitchAddress;
    std::uint8_t count = 1;
    if (!catalog::isLargePanel(model)) {
        switch (marker) {
        case kPartitionSwitchMarker:
            break;
        case kZonePartitionMapsMarker:
            address = kZonePartitionMapsAddress;
            count = kZonePartitionMapsLength;
            break;
        case kStayZoneMapMarker:
            address = kStayZoneMapAddress;
            count = kStayZoneMapLength;
            break;
        default:
            count = 0;
            break;
        }
    }
    return {readRequest(model, address, count), marker};
}

bool applyPartitionReply(std::uint8_t marker, ModelCode model, QByteArrayView reply,
                         PartitionTarget& target) {
    // A reply needs at least its length byte and its reply code. The declared length minus the
    // code byte is capped by the bytes actually present. For example, a length byte of 33 followed
    // by the code and 10 bytes yields 10 available, not 32.
    if (reply.size() < 2) return false;
    const auto declared = static_cast<qsizetype>(static_cast<std::uint8_t>(reply[0])) - 1;
    const qsizetype available = std::min(declared, reply.size() - 2);
    const auto* data = reinterpret_cast<const std::uint8_t*>(reply.data()) + 2;

    if (marker == kPartitionSwitchMarker) {
        if (available < 1) return false;
        target.setPartitionSwitchBit0((data[0] & 0x01) != 0);
        return true;
    }
    // From here on the large panel returns false, in line with partitionRequest, which never reads
    // the map addresses for it.
    if (catalog::isLargePanel(model)) return false;

    std::uint32_t address = 0;
    qsizetype length = 0;
    if (marker == kZonePartitionMapsMarker) {
        address = kZonePartitionMapsAddress;
        length = kZonePartitionMapsLength;
    } else if (marker == kStayZoneMapMarker) {
        address = kStayZoneMapAddress;
        length = kStayZoneMapLength;
    } else {
        return false;
    }
    // A short reply changes nothing: only a full block of 32 or 8 bytes is written back.
    if (available < length) return false;
    target.replaceBytes(static_cast<int>(address), std::span(data, static_cast<std::size_t>(length)));
    return true;
}

} // namespace vxp::link
