#pragma once
// What the simulated panel answers to each request message: refresh,
// password, memory reads and writes, hang-up and the status and command
// requests, which read and change its live state. Pure logic over a
// PanelMemory and a LiveState; frames and sockets live elsewhere.
#include "panel_memory.h"
#include "sim_counters.h"
#include "status_replies.h"

#include "link/frames.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace vxp::sim {

// Authentication codes the panel puts in the command byte of its password reply.
inline constexpr std::uint8_t kAuthConnected = 80;
inline constexpr std::uint8_t kAuthCallBack = 67;
inline constexpr std::uint8_t kAuthWrongPassword = 83;
inline constexpr std::uint8_t kAuthNeedUpdate = 86;

// A reply message must fit the network frame, whose count byte is the
// message length + 4: at most 251 bytes of message, so at most 250 data bytes.
inline constexpr std::uint32_t kMaxReadCount = 250;

struct PanelConfig {
    PanelIdentity identity;
    QString password = QStringLiteral("123456"); // six decimal digits
    std::uint8_t authReply = kAuthConnected;     // sent when the password matches
    LiveState live;                              // where the panel starts
    // Fault: memory writes are acknowledged but the memory keeps what it held.
    bool forgetsWrites = false;
};

struct PanelAnswer {
    std::optional<link::Message> reply;
    bool hangUp = false; // close the connection once the reply is out
};

// A memory read or write as its payload (what follows the command byte)
// names it: the address in two bytes, three on the large panel, then the byte
// count; a write's data starts at dataAt.
struct MemoryRequest {
    std::uint32_t address = 0;
    std::uint32_t count = 0;
    qsizetype dataAt = 0;
};

// True for the commands that name a memory address: read, write and the
// write of event codes.
bool isMemoryCommand(std::uint8_t command);
// Nothing when the payload is too short to name an address and a count.
std::optional<MemoryRequest> memoryRequestIn(const QByteArray& payload, catalog::ModelCode model);

// The three password bytes the program sends for six digits: each pair packed
// into a byte, a 0 digit written as nibble 0xA. Nothing for anything but six digits.
std::optional<std::array<std::uint8_t, 3>> packedPassword(const QString& digits);

class PanelBehaviour {
  public:
    using WallClock = std::function<QDateTime()>;

    // The clock gives the panel's time of day for status replies; without one
    // the panel shows a fixed time, which keeps replies reproducible.
    PanelBehaviour(PanelConfig config, PanelMemory& memory, SimCounters& counters, WallClock clock = {});

    // Handles one request message (length byte first). A request the panel
    // does not understand gets no reply, as a real panel stays silent.
    PanelAnswer answer(const QByteArray& message);

    const PanelConfig& config() const { return config_; }
    // The panel's state now; a test may change it between requests.
    LiveState& live() { return live_; }

  private:
    link::Message answerPassword(const QByteArray& payload) const;
    std::optional<link::Message> answerRead(const QByteArray& payload);
    std::optional<link::Message> answerWrite(std::uint8_t command, const QByteArray& payload);
    std::optional<link::Message> answerStatusOrCommand(std::uint8_t command, const QByteArray& payload);

    PanelConfig config_;
    std::optional<std::array<std::uint8_t, 3>> password_;
    PanelMemory& memory_;
    SimCounters& counters_;
    WallClock clock_;
    LiveState live_;
};

} // namespace vxp::sim
