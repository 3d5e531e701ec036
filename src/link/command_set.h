#pragma once
// The requests the panel understands, built as messages (length byte first,
// then the command byte and its payload; framing and CRC are added by the
// frame codec), and the handling of the partition-read replies.
//
// Every builder is pure: it returns the message and leaves sending, session
// state and reply matching to the session engine.
#include "catalog/model_catalog.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace vxp::link {

// Request command codes. A reply carries the request code with bit 7 set.
enum class RequestCode : std::uint8_t {
    Refresh = 0x10,
    Password = 0x11,
    ReadMemory = 0x12,
    WriteMemory = 0x13,
    ReadStatusTroubles = 0x14,
    HangUp = 0x15,
    RemoteArm = 0x16,
    ReadStatus = 0x17,
    ClockAdjust = 0x18,
    StatusFunction = 0x19,
    WriteEventCodes = 0x1A,
    Bypass = 0x1B,
    ClearZoneMemory = 0x1C,
    ReadZoneStatus = 0x1D,
    SwitchLine = 0x1D, // the communicator's meaning of 0x1D
    ActivatePgm = 0x1E,
    StatusOnlineGprs = 0x1F,
    BusScan = 0x22,
    BusDevices = 0x23,
    FirmwareDownload = 0x24,
    FirmwareDownloadPercent = 0x25,
};

inline constexpr std::uint8_t kReplyBit = 0x80;

constexpr std::uint8_t codeOf(RequestCode code) {
    return static_cast<std::uint8_t>(code);
}

// Requests whose sending opens the 10-second status window.
bool opensStatusWindow(std::uint8_t code);
// Requests of the online frames: sending one puts the session into "online
// reply pending". A partition read does too, although its code (0x12) is
// shared with the transfers' memory reads, so it is not listed here.
bool isOnlineRequest(std::uint8_t code);
// Requests of the transfers: memory reads and both kinds of memory write.
bool isMemoryRequest(std::uint8_t code);

QByteArray refreshRequest();
// The remote password as six decimal digits; nullopt for anything else, so a
// malformed stored password is never sent as some other code.
std::optional<QByteArray> passwordRequest(const QString& sixDigits);

// Memory read: 24-bit address for the large panel, 16-bit otherwise.
QByteArray readRequest(catalog::ModelCode model, std::uint32_t address, std::uint8_t count);
// Most data bytes one write message can carry (its length byte must fit a byte).
int maxWriteDataLength(catalog::ModelCode model);
// Memory writes (0x13, and 0x1A for the event-code area). Empty when the data
// are empty or longer than maxWriteDataLength(model).
QByteArray writeRequest(catalog::ModelCode model, std::uint32_t address, std::span<const std::uint8_t> data);
QByteArray eventCodeWriteRequest(catalog::ModelCode model, std::uint32_t address,
                                 std::span<const std::uint8_t> data);

QByteArray readStatusTroubles();
QByteArray hangUp();
QByteArray remoteArm(std::uint8_t value);
QByteArray readStatus();
QByteArray clockAdjust(const std::array<std::uint8_t, 7>& clock);
QByteArray statusFunction(std::uint8_t function);
// Bypass bitmap: 32 bytes for the large panel, 8 for 52/65, 6 otherwise; a
// shorter bitmap is padded with zeros, extra bytes are ignored.
QByteArray bypass(catalog::ModelCode model, std::span<const std::uint8_t> bitmap);
QByteArray clearZoneMemory();
QByteArray readZoneStatus();
QByteArray switchLine(std::uint8_t value);
// The communicator takes no state: its outputs toggle.
QByteArray activatePgm(catalog::ModelCode model, std::uint8_t output, std::uint8_t state);
QByteArray statusOnlineGprs();
QByteArray busScan();
QByteArray busDevices();
QByteArray firmwareDownload();
QByteArray firmwareDownloadPercent();

// Partition reads: a memory read whose reply refreshes partitioning bytes of
// the editor's working copy and is queued under its marker.
inline constexpr std::uint8_t kPartitionSwitchMarker = 61;   // bit 0 of address 675
inline constexpr std::uint8_t kZonePartitionMapsMarker = 62; // addresses 256..287
inline constexpr std::uint8_t kStayZoneMapMarker = 63;       // addresses 376..383

struct PartitionRead {
    QByteArray message;
    std::uint8_t marker = 0;
};
PartitionRead partitionRequest(catalog::ModelCode model, std::uint8_t marker);

// The working copy a partition reply updates.
class PartitionTarget {
  public:
    virtual ~PartitionTarget() = default;
    // Bit 0 of the partitioning switch (address 675); the other bits stay.
    virtual void setPartitionSwitchBit0(bool on) = 0;
    virtual void replaceBytes(int address, std::span<const std::uint8_t> bytes) = 0;
};

// Applies a 0x92 reply (length byte first) of a partition read. Returns false
// and changes nothing when the reply is too short for what the marker needs,
// when the marker is unknown, or for the large panel with a marker other than
// 61 (its partition read always fetches address 675 only).
bool applyPartitionReply(std::uint8_t marker, catalog::ModelCode model, QByteArrayView reply,
                         PartitionTarget& target);

} // namespace vxp::link
