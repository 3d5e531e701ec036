/*
 * Checks how operator commands are built: each has a command code, the request bytes sent and, for
 * commands that change the panel, a history event. A request opens with a length byte counting the
 * command byte and its data, so 021602 is 0x16 followed by 02. Builders that can fail return an
 * optional, and both the built and the refused side are tested.
 */
#include "online/remote_commands.h"

#include <gtest/gtest.h>

#include <vector>

namespace vxp::online {
namespace {

using db::HistoryEvent;

QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

// The armed argument is the current state, so armed=true yields a Disarmed event. Unpartitioned,
// selection 1 is night and 0 is full. Partitioned, 1 and 2 are partitions A and B, while both
// partitions together are selection 0 when arming and 3 when disarming.
TEST(RemoteCommands, armHistoryEvent_followsPartitioningStateAndSelection) {
    struct Case {
        bool partitioned, armed;
        int selection;
        HistoryEvent expected;
    };
    const Case cases[] = {
        {false, false, 1, HistoryEvent::ArmedNight},       {false, false, 0, HistoryEvent::ArmedFull},
        {false, true, 1, HistoryEvent::DisarmedNight},     {false, true, 0, HistoryEvent::DisarmedFull},
        {true, false, 1, HistoryEvent::ArmedPartitionA},   {true, false, 2, HistoryEvent::ArmedPartitionB},
        {true, false, 0, HistoryEvent::ArmedPartitionAB},  {true, true, 1, HistoryEvent::DisarmedPartitionA},
        {true, true, 2, HistoryEvent::DisarmedPartitionB}, {true, true, 3, HistoryEvent::DisarmedPartitionAB},
    };
    for (const Case& c : cases)
        EXPECT_EQ(armHistoryEvent(c.partitioned, c.armed, c.selection), c.expected)
            << c.partitioned << c.armed << c.selection;
}

// The code field is not always the request's command byte: siren off has code 58 but sends 0x19,
// and clear bypass has code 31 but sends the 0x1b bypass request with an all-zero mask. The mask
// is six bytes for model 24 and eight for 65, with zone 64 on bit 7 of the eighth byte. Reads and
// scans carry no history event.
TEST(RemoteCommands, commands_buildRequestAndHistory) {
    const int zones1And9[] = {1, 9};
    const int zone64[] = {64};
    struct Case {
        const char* name;
        OperatorCommand command;
        std::uint8_t code;
        QByteArray request;
        std::optional<HistoryEvent> history;
    };
    const Case cases[] = {
        {"arm B", armCommand(ArmTarget::PartitionB, true, false), 22, hex("021602"),
         HistoryEvent::ArmedPartitionB},
        {"novo mask", armMaskCommand(0x03, true, true), 22, hex("021603"), HistoryEvent::DisarmedPartitionAB},
        {"bypass 1, 9", *bypassCommand(24, zones1And9), 27, hex("071b010100000000"),
         HistoryEvent::ZoneBypassed},
        {"bypass 64", *bypassCommand(65, zone64), 27, hex("091b0000000000000080"),
         HistoryEvent::ZoneBypassed},
        {"clear bypass", clearBypassCommand(24), 31, hex("071b000000000000"), HistoryEvent::ZoneBypassed},
        {"clear alarms", clearAlarmsCommand(), 28, hex("011c"), HistoryEvent::TriggersCleared},
        {"read bypassed", readBypassedCommand(), 29, hex("011d"), std::nullopt},
        {"siren off", sirenOffCommand(), 58, hex("021940"), std::nullopt},
        {"bus scan", busScanCommand(), 34, hex("0122"), std::nullopt},
        {"download", firmwareDownloadCommand(), 36, hex("0124"), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.command.code, c.code) << c.name;
        EXPECT_EQ(c.command.request.toHex(), c.request.toHex()) << c.name;
        EXPECT_EQ(c.command.history ? std::optional(c.command.history->event) : std::nullopt, c.history)
            << c.name;
    }
}

// bypassCommand is refused exactly when zoneOutsideModel names a zone: zone 0, or a zone past the
// model's count, even where the mask (model 52) has room for zone 64.
TEST(RemoteCommands, bypassOfAZoneTheModelLacks_isNotBuilt) {
    // Zone counts of the model catalogue: 24 and 52 have 48 zones, 8 has 24,
    // 65 has 64; the bypass mask of 52 and 65 is 8 bytes wide.
    const struct {
        catalog::ModelCode model;
        std::vector<int> zones;
        std::optional<int> outside;
    } cases[] = {
        {24, {3, 49}, 49},
        {52, {49}, 49},
        {52, {64}, 64},
        {8, {25}, 25},
        {24, {0}, 0},
        {65, {64}, std::nullopt},
        {52, {1, 48}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.model) << " zone " << c.zones.back());
        EXPECT_EQ(zoneOutsideModel(c.model, c.zones), c.outside);
        EXPECT_EQ(bypassCommand(c.model, c.zones).has_value(), !c.outside);
    }
}

// Each field is two BCD digits: 2023-12-31 23:59:30 gives 23 12 31 23 59 30, then the weekday,
// which is 0 because that date is a Sunday. In the request, 08 is the length and 0x18 the command,
// and 2024-03-06, a Wednesday, ends in 03.
TEST(RemoteCommands, clockBytes_areBcdWithSundayZero) {
    const auto bytes = clockBytes(QDateTime(QDate(2023, 12, 31), QTime(23, 59, 30)));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, (std::array<std::uint8_t, 7>{0x23, 0x12, 0x31, 0x23, 0x59, 0x30, 0x00}));
    const auto command = clockCommand(QDateTime(QDate(2024, 3, 6), QTime(8, 5, 0)));
    ASSERT_TRUE(command);
    EXPECT_EQ(command->request.toHex(), "081824030608050003");
    EXPECT_EQ(command->history->event, HistoryEvent::ClockChanged);
}

TEST(RemoteCommands, clockCommand_outsideTwoBcdDigitsIsRefused) {
    EXPECT_FALSE(clockCommand(QDateTime(QDate(2100, 1, 1), QTime(0, 0))));
    EXPECT_FALSE(clockCommand(QDateTime(QDate(1999, 12, 31), QTime(23, 0))));
}

// Outputs 1 to 3 use a three-byte 0x19 request and higher outputs a four-byte 0x1e one. For Novo
// PGM 12 the firmware byte sets the layout: 0x14 gives 0001 and 0x15 gives 0c00. Model 8 has no
// PGM 2, Novo has no PGM 20 and the communicator has no PGM at all.
TEST(RemoteCommands, pgmCommand_byFrameAndFirmware) {
    struct Case {
        FrameKind frame;
        catalog::ModelCode model;
        catalog::FirmwareByte firmware;
        int output;
        const char* request; // nullptr: no such output
        std::uint8_t code;
    };
    const Case cases[] = {
        {FrameKind::Standard, 24, 0x20, 1, "021960", 59}, {FrameKind::Standard, 24, 0x20, 2, "021980", 60},
        {FrameKind::Standard, 8, 0x20, 2, nullptr, 0},    {FrameKind::Novo, 65, 0x50, 3, "0219c0", 61},
        {FrameKind::Novo, 65, 0x14, 12, "031e0001", 70},  {FrameKind::Novo, 65, 0x15, 12, "031e0c00", 70},
        {FrameKind::Novo, 65, 0x14, 4, "031e0100", 62},   {FrameKind::Novo, 65, 0x50, 20, nullptr, 0},
        {FrameKind::Large, 37, 0x20, 18, "031e1100", 76}, {FrameKind::Communicator, 81, 0x10, 1, nullptr, 0},
    };
    for (const Case& c : cases) {
        const auto command = pgmCommand(c.frame, c.model, c.firmware, c.output);
        ASSERT_EQ(command.has_value(), c.request != nullptr) << int(c.model) << " PGM " << c.output;
        if (!command) continue;
        EXPECT_EQ(command->request.toHex(), QByteArray(c.request)) << int(c.model) << " PGM " << c.output;
        EXPECT_EQ(command->code, c.code) << int(c.model) << " PGM " << c.output;
    }
}

TEST(RemoteCommands, messages_useTheProgramsTexts) {
    EXPECT_EQ(armRefusedMessage().text, QString::fromUtf8("Existem zonas abertas.\rOperação não realizada"));
    EXPECT_EQ(downloadEndedMessage(DownloadOutcome::Failed).icon, link::MessageIcon::Error);
    EXPECT_EQ(downloadEndedMessage(DownloadOutcome::Completed).caption, QString::fromUtf8("Informação"));
}

} // namespace
} // namespace vxp::online
