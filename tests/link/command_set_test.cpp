/*
 * Checks the byte messages the command-set builders produce, the size limits of writeRequest, the
 * password encoding, the two request classes, and the partition read and reply pair.
 * partitionRequest builds a read for a marker, and applyPartitionReply applies the matching reply
 * to a PartitionTarget. RecordingTarget captures those changes so the tests can see whether the
 * working copy changed. Expected messages are lowercase hex, as QByteArray::toHex gives them.
 */
#include "link/command_set.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace vxp::link {
namespace {

// Returns count bytes counting up from from, so sequence(3) is 1, 2, 3; the cast wraps values past
// 255.
std::vector<std::uint8_t> sequence(int count, int from = 1) {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < count; ++i)
        bytes.push_back(static_cast<std::uint8_t>(from + i));
    return bytes;
}

struct BuilderCase {
    const char* name;
    // Kept as a function so each builder runs inside the loop and a failure is reported by the
    // case name.
    std::function<QByteArray()> build;
    const char* hex;
};

TEST(CommandSet, builders_produceTheTableMessages) {
    const std::vector<std::uint8_t> three{1, 2, 3};
    // The same write takes two address bytes on model 24 and three on model 37. bypass pads or
    // cuts its bitmap to the model's size: one byte on model 24 becomes six, ten bytes on model 65
    // become eight, and model 37 keeps all thirty-two. The PGM message for model 81 leaves out the
    // last argument.
    const std::vector<BuilderCase> cases{
        {"refresh", [] { return refreshRequest(); }, "0110"},
        {"read model 24", [] { return readRequest(24, 0x0100, 32); }, "0412010020"},
        {"read model 37", [] { return readRequest(37, 254241, 189); }, "051203e121bd"},
        {"write model 24", [&] { return writeRequest(24, 0x1234, three); }, "0713123403010203"},
        {"write model 37", [&] { return writeRequest(37, 0x031234, three); }, "081303123403010203"},
        {"event codes model 24", [&] { return eventCodeWriteRequest(24, 5888, three); }, "071a170003010203"},
        {"event codes model 37", [&] { return eventCodeWriteRequest(37, 5888, three); },
         "081a00170003010203"},
        {"status troubles", [] { return readStatusTroubles(); }, "0114"},
        {"hang up", [] { return hangUp(); }, "0115"},
        {"remote arm", [] { return remoteArm(3); }, "021603"},
        {"read status", [] { return readStatus(); }, "0117"},
        {"clock",
         [] {
             return clockAdjust({1, 2, 3, 4, 5, 6, 7});
         },
         "081801020304050607"},
        {"status function", [] { return statusFunction(64); }, "021940"},
        {"bypass 65", [] { return bypass(65, sequence(10)); }, "091b0102030405060708"},
        {"bypass 52", [] { return bypass(52, sequence(8)); }, "091b0102030405060708"},
        {"bypass 24 short bitmap", [] { return bypass(24, sequence(1, 0xFF)); }, "071bff0000000000"},
        {"bypass 37", [] { return bypass(37, sequence(32)); },
         "211b0102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f20"},
        {"clear zone memory", [] { return clearZoneMemory(); }, "011c"},
        {"zone status", [] { return readZoneStatus(); }, "011d"},
        {"switch line", [] { return switchLine(1); }, "021d01"},
        {"pgm", [] { return activatePgm(24, 2, 1); }, "031e0201"},
        {"pgm communicator", [] { return activatePgm(81, 2, 1); }, "021e02"},
        {"gprs status", [] { return statusOnlineGprs(); }, "011f"},
        {"bus scan", [] { return busScan(); }, "0122"},
        {"bus devices", [] { return busDevices(); }, "0123"},
        {"firmware download", [] { return firmwareDownload(); }, "0124"},
        {"firmware percent", [] { return firmwareDownloadPercent(); }, "0125"},
    };
    for (const BuilderCase& c : cases)
        EXPECT_EQ(c.build().toHex(), QByteArray(c.hex)) << c.name;
}

// Model 24 adds five bytes around the data (3 data bytes make 8) and model 37 adds six. So 251 and
// 250 data bytes both reach the 256-byte ceiling. One byte more, or no data at all, gives an empty
// message.
TEST(CommandSet, writeRequest_dataThatCannotFitIsRefused) {
    EXPECT_TRUE(writeRequest(24, 0, {}).isEmpty());
    EXPECT_EQ(writeRequest(24, 0, sequence(251)).size(), 256);
    EXPECT_TRUE(writeRequest(24, 0, sequence(252)).isEmpty());
    EXPECT_EQ(writeRequest(37, 0, sequence(250)).size(), 256);
    EXPECT_TRUE(writeRequest(37, 0, sequence(251)).isEmpty());
}

// Only six-digit strings are encoded; shorter, longer, non-digit, spaced and empty input all give
// no message.
TEST(CommandSet, passwordRequest_packsDigitPairsAsPanelDigits) {
    const struct {
        const char* password;
        const char* hex; // empty: refused
    } cases[]{
        {"100500", "05111aa5aa34"},
        {"123456", "051112345634"},
        {"999999", "051199999934"},
        {"12345", ""},
        {"1234567", ""},
        {"12a456", ""},
        {"12 456", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        const auto message = passwordRequest(QString::fromLatin1(c.password));
        // An empty hex string marks a case that must be refused.
        if (*c.hex == 0)
            EXPECT_FALSE(message.has_value()) << c.password;
        else
            EXPECT_EQ(message.value_or(QByteArray()).toHex(), QByteArray(c.hex)) << c.password;
    }
}

// All 256 codes are checked, so a code wrongly included fails just like one left out. The online
// set is the status-window set plus 1e and 22 to 25.
TEST(CommandSet, requestClasses_matchTheStatusWindowAndOnlineSets) {
    const QByteArray statusWindow = QByteArray::fromHex("14161718191b1c1d1f");
    const QByteArray online = QByteArray::fromHex("14161718191b1c1d1e1f22232425");
    for (int code = 0; code < 256; ++code) {
        const auto c = static_cast<std::uint8_t>(code);
        EXPECT_EQ(opensStatusWindow(c), statusWindow.contains(static_cast<char>(c))) << code;
        EXPECT_EQ(isOnlineRequest(c), online.contains(static_cast<char>(c))) << code;
    }
}

// Each case also requires the returned marker to equal the one asked for, since
// applyPartitionReply later selects its handling by marker.
TEST(CommandSet, partitionRequest_readsTheMarkersBytes) {
    const struct {
        int model;
        int marker;
        const char* hex;
    } cases[]{
        {24, 61, "041202a301"}, {24, 62, "0412010020"},   {24, 63, "0412017808"},
        {65, 99, "041202a300"}, {37, 62, "05120002a301"},
    };
    for (const auto& c : cases) {
        const PartitionRead read =
            partitionRequest(static_cast<catalog::ModelCode>(c.model), static_cast<std::uint8_t>(c.marker));
        EXPECT_EQ(read.message.toHex(), QByteArray(c.hex)) << c.model << "/" << c.marker;
        EXPECT_EQ(read.marker, c.marker);
    }
}

// Records every change applyPartitionReply requests; replacedAddress stays -1 when nothing was
// replaced.
class RecordingTarget final : public PartitionTarget {
  public:
    void setPartitionSwitchBit0(bool on) override { switchBits.push_back(on); }
    void replaceBytes(int address, std::span<const std::uint8_t> bytes) override {
        replacedAddress = address;
        replaced.assign(bytes.begin(), bytes.end());
    }
    std::vector<bool> switchBits;
    int replacedAddress = -1;
    std::vector<std::uint8_t> replaced;
};

// Builds a reply as a length byte, command byte 0x92, then data. By default the length counts the
// data plus that command byte, and declaredLength lets a case give a wrong length.
QByteArray readReply(const std::vector<std::uint8_t>& data, int declaredLength = -1) {
    QByteArray reply;
    reply.append(static_cast<char>(declaredLength >= 0 ? declaredLength : static_cast<int>(data.size()) + 1));
    reply.append(static_cast<char>(0x92));
    for (std::uint8_t b : data)
        reply.append(static_cast<char>(b));
    return reply;
}

// A reply is applied only when its declared length fits the data: marker 62 replaces 32 bytes at
// 256 on model 24, marker 63 replaces 8 bytes at 376 on model 65, and marker 61 sets the switch
// bit from its one data byte. Model 37 maps and marker 70 are refused, and every refused case must
// leave the target untouched.
TEST(CommandSet, applyPartitionReply_updatesTheWorkingCopyOrNothing) {
    const struct {
        const char* name;
        int marker;
        int model;
        QByteArray reply;
        bool applied;
        int address;
        std::size_t length;
        std::vector<bool> switchBits;
    } cases[]{
        {"maps", 62, 24, readReply(sequence(32)), true, 256, 32, {}},
        {"stay map", 63, 65, readReply(sequence(8)), true, 376, 8, {}},
        {"switch on", 61, 24, readReply({0x03}), true, -1, 0, {true}},
        {"switch off", 61, 37, readReply({0xFE}), true, -1, 0, {false}},
        {"maps cut short", 62, 24, readReply(sequence(10), 33), false, -1, 0, {}},
        {"maps with short length byte", 62, 24, readReply(sequence(32), 5), false, -1, 0, {}},
        {"switch without data", 61, 24, readReply({}), false, -1, 0, {}},
        {"bare command byte", 61, 24, QByteArray::fromHex("92"), false, -1, 0, {}},
        {"large panel maps", 62, 37, readReply(sequence(32)), false, -1, 0, {}},
        {"unknown marker", 70, 24, readReply(sequence(32)), false, -1, 0, {}},
    };
    for (const auto& c : cases) {
        RecordingTarget target;
        const bool applied = applyPartitionReply(static_cast<std::uint8_t>(c.marker),
                                                 static_cast<catalog::ModelCode>(c.model), c.reply, target);
        EXPECT_EQ(applied, c.applied) << c.name;
        EXPECT_EQ(target.replacedAddress, c.address) << c.name;
        // Applied replacements equal the sequence the reply carried, so a length alone describes
        // them.
        EXPECT_EQ(target.replaced,
                  c.length ? sequence(static_cast<int>(c.length)) : std::vector<std::uint8_t>{})
            << c.name;
        EXPECT_EQ(target.switchBits, c.switchBits) << c.name;
    }
}

} // namespace
} // namespace vxp::link
