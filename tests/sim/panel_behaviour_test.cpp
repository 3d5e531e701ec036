/*
 * Exercises PanelBehaviour::answer on raw requests, each made of a length byte, a command code and
 * its payload, and checks the PanelAnswer it returns: an optional reply frame and a hang-up flag.
 * The behaviour reads and writes a PanelMemory and updates SimCounters, both owned by the Panel
 * helper and lent by reference, so tests inspect them after a call. Free helpers for packing
 * passwords and parsing memory requests are checked alongside, covering address width per model,
 * reply length per status command, and the requests answered with no reply.
 */
#include "panel_behaviour.h"

#include <gtest/gtest.h>

namespace vxp::sim {
namespace {

// Builds raw bytes from ints, keeping the low byte of each, so tables can write 251 or 0xAA
// directly.
QByteArray bytes(std::initializer_list<int> values) {
    QByteArray result;
    for (int value : values)
        result.append(static_cast<char>(value));
    return result;
}

// memory and counters are declared before behaviour because behaviour is constructed with
// references to them, and members are initialised in declaration order.
struct Panel {
    explicit Panel(PanelConfig config = {}) : behaviour(std::move(config), memory, counters) {}

    PanelMemory memory;
    SimCounters counters;
    PanelBehaviour behaviour;
};

// A config with the given model, the password "100500" and the answer to give when the password
// matches; every other field keeps its default.
PanelConfig configFor(catalog::ModelCode model, std::uint8_t authReply = kAuthConnected) {
    PanelConfig config;
    config.identity.model = model;
    config.password = QStringLiteral("100500");
    config.authReply = authReply;
    return config;
}

TEST(PanelBehaviour, refresh_answersRefreshReply) {
    Panel panel;
    const PanelAnswer answer = panel.behaviour.answer(bytes({0x01, 0x10}));
    ASSERT_TRUE(answer.reply);
    EXPECT_EQ(answer.reply->bytes(), bytes({0x01, 0x90}));
    EXPECT_FALSE(answer.hangUp);
    // requestsByCommand counts per command code; here there is one refresh.
    EXPECT_EQ(panel.counters.requestsByCommand[0x10], 1u);
}

TEST(PanelBehaviour, packedPassword_writesZeroDigitsAsNibbleA) {
    // Each digit becomes one nibble, with 0 written as A: 1,0,0,5,0,0 becomes 1,A,A,5,A,A, packed
    // as 0x1A 0xA5 0xAA. Five digits or a non-digit give no result.
    const auto packed = packedPassword(QStringLiteral("100500"));
    ASSERT_TRUE(packed);
    EXPECT_EQ(*packed, (std::array<std::uint8_t, 3>{0x1A, 0xA5, 0xAA}));
    EXPECT_FALSE(packedPassword(QStringLiteral("12345")));
    EXPECT_FALSE(packedPassword(QStringLiteral("12345a")));
}

// A request carries the packed password and a trailing 0x34. When both match, the reply is
// whatever authReply was configured, even an unlisted code like 99. Any mismatch, such as unpacked
// digits or a wrong or missing trailer, answers kAuthWrongPassword whatever was configured.
TEST(PanelBehaviour, password_answersConfiguredCodeOnlyWhenItMatches) {
    const QByteArray right = bytes({0x05, 0x11, 0x1A, 0xA5, 0xAA, 0x34});
    const struct {
        const char* name;
        std::uint8_t configured;
        QByteArray request;
        std::uint8_t expected;
    } cases[] = {
        {"right, default", kAuthConnected, right, kAuthConnected},
        {"right, call back", kAuthCallBack, right, kAuthCallBack},
        {"right, need update", kAuthNeedUpdate, right, kAuthNeedUpdate},
        {"right, unknown code", 99, right, 99},
        {"wrong digits", kAuthCallBack, bytes({0x05, 0x11, 0x1A, 0xA5, 0xA1, 0x34}), kAuthWrongPassword},
        {"plain digits instead of panel digits", kAuthConnected, bytes({0x05, 0x11, 0x10, 0x05, 0x00, 0x34}),
         kAuthWrongPassword},
        {"wrong trailer", kAuthConnected, bytes({0x05, 0x11, 0x1A, 0xA5, 0xAA, 0x35}), kAuthWrongPassword},
        {"too short", kAuthConnected, bytes({0x04, 0x11, 0x1A, 0xA5, 0xAA}), kAuthWrongPassword},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Panel panel(configFor(24, c.configured));
        const PanelAnswer answer = panel.behaviour.answer(c.request);
        ASSERT_TRUE(answer.reply);
        EXPECT_EQ(answer.reply->bytes(), bytes({0x01, c.expected}));
    }
}

// Addresses follow the command big-endian: 0x25 0x11 is 0x2511 = 9489, 0x03 0xFD is 1021, and the
// 24-bit 0x03 0xE1 0x21 is 254241. Writes are acknowledged with the command plus 0x80 (0x93, or
// 0x9A for 0x1A), the read returns the three bytes written, and writtenAddresses holds one
// inclusive range ending at address + 2.
TEST(PanelBehaviour, writeThenRead_returnsWrittenBytesAtPanelAddress) {
    const struct {
        const char* name;
        catalog::ModelCode model;
        QByteArray write;
        std::uint8_t writeReply;
        QByteArray read;
        std::uint32_t address;
    } cases[] = {
        {"main family, 16-bit address", 24, bytes({0x07, 0x13, 0x01, 0x00, 0x03, 0xAA, 0xBB, 0xCC}), 0x93,
         bytes({0x04, 0x12, 0x01, 0x00, 0x03}), 0x0100},
        {"model 52 beyond the main image", 52, bytes({0x07, 0x13, 0x25, 0x11, 0x03, 0xAA, 0xBB, 0xCC}), 0x93,
         bytes({0x04, 0x12, 0x25, 0x11, 0x03}), 9489},
        {"from the event pointer on", 24, bytes({0x07, 0x13, 0x03, 0xFD, 0x03, 0xAA, 0xBB, 0xCC}), 0x93,
         bytes({0x04, 0x12, 0x03, 0xFD, 0x03}), 1021},
        {"event codes", 65, bytes({0x07, 0x1A, 0x17, 0x00, 0x03, 0xAA, 0xBB, 0xCC}), 0x9A,
         bytes({0x04, 0x12, 0x17, 0x00, 0x03}), 5888},
        {"model 37, 24-bit address", 37, bytes({0x08, 0x13, 0x03, 0xE1, 0x21, 0x03, 0xAA, 0xBB, 0xCC}), 0x93,
         bytes({0x05, 0x12, 0x03, 0xE1, 0x21, 0x03}), 254241},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Panel panel(configFor(c.model));
        const PanelAnswer written = panel.behaviour.answer(c.write);
        ASSERT_TRUE(written.reply);
        EXPECT_EQ(written.reply->bytes(), bytes({0x01, c.writeReply}));

        const PanelAnswer read = panel.behaviour.answer(c.read);
        ASSERT_TRUE(read.reply);
        EXPECT_EQ(read.reply->bytes(), bytes({0x04, 0x92, 0xAA, 0xBB, 0xCC}));
        EXPECT_EQ(panel.memory.bytes().mid(c.address, 3), bytes({0xAA, 0xBB, 0xCC}));
        EXPECT_EQ(panel.counters.writtenAddresses.ranges(),
                  (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{c.address, c.address + 2}}));
    }
}

// memoryRequestIn parses the payload after the command: an address of 2 or 3 bytes depending on
// the model, one count byte, and dataAt, the index where written data would begin. Model 37 needs
// four bytes, so three bytes give no request there, and on model 24 two bytes leave no count.
TEST(PanelBehaviour, memoryRequestIn_readsTheAddressWidthOfTheModel) {
    const struct {
        const char* name;
        catalog::ModelCode model;
        QByteArray payload;
        std::optional<std::uint32_t> address; // none: too short to name one
        std::uint32_t count;
        qsizetype dataAt;
    } cases[] = {
        {"16-bit address", 24, bytes({0x03, 0xFD, 0x03}), 1021, 3, 3},
        {"24-bit address, data after the count", 37, bytes({0x03, 0xE1, 0x21, 0x03, 0xAA}), 254241, 3, 4},
        {"no count", 24, bytes({0x03, 0xFD}), std::nullopt, 0, 0},
        {"16 bits on the large panel", 37, bytes({0x03, 0xFD, 0x03}), std::nullopt, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<MemoryRequest> request = memoryRequestIn(c.payload, c.model);
        ASSERT_EQ(request.has_value(), c.address.has_value());
        if (!request) continue;
        EXPECT_EQ(request->address, *c.address);
        EXPECT_EQ(request->count, c.count);
        EXPECT_EQ(request->dataAt, c.dataAt);
    }
    // Of the codes listed, only 0x12, 0x13 and 0x1A count as memory commands.
    for (const int code : {0x12, 0x13, 0x1A})
        EXPECT_TRUE(isMemoryCommand(static_cast<std::uint8_t>(code))) << code;
    for (const int code : {0x10, 0x11, 0x15, 0x17, 0x1B})
        EXPECT_FALSE(isMemoryCommand(static_cast<std::uint8_t>(code))) << code;
}

// With forgetsWrites, the write is still acknowledged with 0x93, but the read returns the bytes
// stored before it.
TEST(PanelBehaviour, panelThatForgetsWrites_acknowledgesButKeepsItsOldMemory) {
    PanelConfig config = configFor(24);
    config.forgetsWrites = true;
    Panel panel(config);
    ASSERT_TRUE(panel.memory.write(0x0100, bytes({0x11, 0x22, 0x33})));

    const PanelAnswer written =
        panel.behaviour.answer(bytes({0x07, 0x13, 0x01, 0x00, 0x03, 0xAA, 0xBB, 0xCC}));
    ASSERT_TRUE(written.reply);
    EXPECT_EQ(written.reply->bytes(), bytes({0x01, 0x93}));
    const PanelAnswer read = panel.behaviour.answer(bytes({0x04, 0x12, 0x01, 0x00, 0x03}));
    ASSERT_TRUE(read.reply);
    EXPECT_EQ(read.reply->bytes(), bytes({0x04, 0x92, 0x11, 0x22, 0x33}));
}

// Each case must give no reply, add exactly one malformed request and write no byte, so a rejected
// write leaves memory untouched. An unknown command counts as malformed too, as does a length byte
// of 3 followed by a single byte.
TEST(PanelBehaviour, requestItCannotServe_getsNoReply) {
    const struct {
        const char* name;
        catalog::ModelCode model;
        QByteArray request;
    } cases[] = {
        {"read past the memory", 37, bytes({0x05, 0x12, 0xFF, 0xFF, 0xFF, 0x10})},
        {"read longer than a reply frame holds", 24, bytes({0x04, 0x12, 0x00, 0x00, 251})},
        {"read with a 24-bit address on a 16-bit panel", 24, bytes({0x05, 0x12, 0x00, 0x01, 0x00, 0x10})},
        {"write whose count disagrees with its data", 24, bytes({0x06, 0x13, 0x00, 0x00, 0x03, 0xAA, 0xBB})},
        {"write past the memory", 37, bytes({0x06, 0x13, 0xFF, 0xFF, 0xFF, 0x01, 0xAA})},
        {"unknown command", 24, bytes({0x01, 0x20})},
        {"length byte disagrees with the message", 24, bytes({0x03, 0x10})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Panel panel(configFor(c.model));
        EXPECT_FALSE(panel.behaviour.answer(c.request).reply);
        EXPECT_EQ(panel.counters.malformedRequests, 1u);
        EXPECT_EQ(panel.counters.bytesWritten, 0u);
    }
}

// 0x15 is answered with 0x95 and sets hangUp, asking the caller to close after sending the reply.
TEST(PanelBehaviour, hangUp_answersAndAsksToClose) {
    Panel panel;
    const PanelAnswer answer = panel.behaviour.answer(bytes({0x01, 0x15}));
    ASSERT_TRUE(answer.reply);
    EXPECT_EQ(answer.reply->bytes(), bytes({0x01, 0x95}));
    EXPECT_TRUE(answer.hangUp);
}

// Payload length depends on model and command: 0x17 gives 25 bytes on models 24 and 52, 36 on
// model 65 and 80 on model 37. 0x16 and 0x19 answer one byte, and a 0x1B bypass write answers an
// empty payload.
TEST(PanelBehaviour, statusRequests_answerPayloadOfTheModelsLength) {
    const struct {
        catalog::ModelCode model;
        QByteArray request;
        int payloadLength;
    } cases[] = {
        {24, bytes({0x01, 0x17}), 25},
        {52, bytes({0x01, 0x17}), 25},
        {65, bytes({0x01, 0x17}), 36},
        {37, bytes({0x01, 0x17}), 80},
        {24, bytes({0x01, 0x14}), 15},
        {65, bytes({0x01, 0x14}), 27},
        {37, bytes({0x01, 0x14}), 117},
        {24, bytes({0x01, 0x1D}), 6},
        {52, bytes({0x01, 0x1D}), 8},
        {37, bytes({0x01, 0x1D}), 32},
        {24, bytes({0x02, 0x19, 0x10}), 1},
        {37, bytes({0x02, 0x16, 0x01}), 1},
        {81, bytes({0x01, 0x1F}), 24},
        {37, bytes({0x01, 0x23}), 4},
        {24, bytes({0x07, 0x1B, 0, 0, 0, 0, 0, 0}), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "model " << int(c.model) << " request 0x" << std::hex << int(c.request[1]));
        Panel panel(configFor(c.model));
        const PanelAnswer answer = panel.behaviour.answer(c.request);
        ASSERT_TRUE(answer.reply);
        EXPECT_EQ(answer.reply->command(), static_cast<std::uint8_t>(c.request[1]) | 0x80);
        EXPECT_EQ(answer.reply->payload().size(), c.payloadLength);
    }
}

// A clock function passed as the fourth argument fixes the time the status reports. The payload
// opens with model 37, firmware 0x18 and a zero, and bytes 72 to 76 hold hour, minute, day, month
// and the year less 2000: 14, 7, 5, 3, 24.
TEST(PanelBehaviour, generalStatus_carriesModelFirmwareAndPanelClock) {
    PanelConfig config = configFor(37);
    config.identity.firmware = 0x18;
    PanelMemory memory;
    SimCounters counters;
    PanelBehaviour behaviour(config, memory, counters,
                             [] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7)); });

    const QByteArray payload = behaviour.answer(bytes({0x01, 0x17})).reply->payload();
    EXPECT_EQ(payload.left(3), bytes({37, 0x18, 0}));
    EXPECT_EQ(payload.mid(72, 5), bytes({14, 7, 5, 3, 24}));
}

} // namespace
} // namespace vxp::sim
