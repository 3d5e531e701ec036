// Every arm and disarm path of the command line, with the bytes on the wire
// (02 16 value) and the history entry that the panel's acceptance records.
#include "cli/arm_choice.h"

#include <gtest/gtest.h>

namespace vxp::cli {
namespace {

using db::HistoryEvent;
using online::Flag;
using online::FrameKind;

// Short names keep the lamp lists readable. Each list gives the armed lamps of partitions A, B and
// so on, in that order.
constexpr Flag C = Flag::Clear;
constexpr Flag S = Flag::Set;

// One arm or disarm request from the command line, the panel state it is made against, and the
// expected outcome.
struct Case {
    const char* name;
    catalog::ModelCode model;
    FrameKind frame;
    catalog::FirmwareByte firmware;
    bool partitioned;
    // One lamp per partition, starting at A; Unknown means the status carried no lamp.
    online::Flags lamps;
    bool arm;
    // Partition letters named on the command line; empty names none.
    const char* partitions;
    bool stay;
    const char* wire; // empty: nothing sent; "error": refused
    // The event recorded by the command's history entry; empty when nothing is sent or the request
    // is refused.
    std::optional<HistoryEvent> history;
};

TEST(ArmChoice, everyPath_sendsTheTargetOrMaskOfTheFrameAndRecordsItsEntry) {
    // Two lamps for first-generation frames, four for Novo and eight for the large panel, all
    // clear.
    const online::Flags two = {C, C};
    const online::Flags four = {C, C, C, C};
    const online::Flags eight(8, C);
    // clang-format off
    const Case cases[] = {
        // First-generation frames, not partitioned: "Completo" = 0, "Noturno" = 1.
        {"24 arm", 24, FrameKind::Standard, 0x30, false, two, true, "", false, "021600", HistoryEvent::ArmedFull},
        {"24 arm A", 24, FrameKind::Standard, 0x30, false, two, true, "A", false, "021600", HistoryEvent::ArmedFull},
        {"24 arm stay", 24, FrameKind::Standard, 0x30, false, two, true, "", true, "021601", HistoryEvent::ArmedNight},
        {"24 disarm", 24, FrameKind::Standard, 0x30, false, {S, C}, false, "", false, "021600",
         HistoryEvent::DisarmedFull},
        {"24 disarm stay", 24, FrameKind::Standard, 0x30, false, {S, C}, false, "", true, "021601",
         HistoryEvent::DisarmedNight},
        {"24 arm B", 24, FrameKind::Standard, 0x30, false, two, true, "B", false, "error", std::nullopt},
        {"24 armed already", 24, FrameKind::Standard, 0x30, false, {S, C}, true, "", false, "", std::nullopt},
        {"52 arm", 52, FrameKind::Orx330Net, 0x30, false, two, true, "", false, "021600", HistoryEvent::ArmedFull},
        // First-generation frames, partitioned: A+B = 0, A = 1, B = 2.
        {"24p arm", 24, FrameKind::Standard, 0x30, true, two, true, "", false, "021600",
         HistoryEvent::ArmedPartitionAB},
        {"24p arm A", 24, FrameKind::Standard, 0x30, true, two, true, "A", false, "021601",
         HistoryEvent::ArmedPartitionA},
        {"24p arm B", 24, FrameKind::Standard, 0x30, true, two, true, "B", false, "021602",
         HistoryEvent::ArmedPartitionB},
        {"24p disarm", 24, FrameKind::Standard, 0x30, true, {S, S}, false, "", false, "021600",
         HistoryEvent::DisarmedPartitionAB},
        {"24p disarm, B armed", 24, FrameKind::Standard, 0x30, true, {C, S}, false, "", false, "021602",
         HistoryEvent::DisarmedPartitionB},
        {"24p disarm A", 24, FrameKind::Standard, 0x30, true, {S, S}, false, "A", false, "021601",
         HistoryEvent::DisarmedPartitionA},
        {"24p arm stay", 24, FrameKind::Standard, 0x30, true, two, true, "", true, "error", std::nullopt},
        {"24p arm C", 24, FrameKind::Standard, 0x30, true, two, true, "C", false, "error", std::nullopt},
        {"52p arm B", 52, FrameKind::Orx330Net, 0x30, true, two, true, "B", false, "021602",
         HistoryEvent::ArmedPartitionB},
        // Novo (65): the mask, partitions in bits 0-3, their stay arming in bits 4-7;
        // not partitioned, the "Completo" box is bit 0 and "Stay" bit 4; the
        // history names the mode sent: full for "Completo", night for "Stay".
        {"65 arm", 65, FrameKind::Novo, 0x50, false, four, true, "", false, "021601", HistoryEvent::ArmedFull},
        {"65 arm stay", 65, FrameKind::Novo, 0x50, false, four, true, "", true, "021610", HistoryEvent::ArmedNight},
        {"65 disarm", 65, FrameKind::Novo, 0x50, false, {S, C, C, C}, false, "", false, "021601",
         HistoryEvent::DisarmedFull},
        {"65p arm", 65, FrameKind::Novo, 0x50, true, four, true, "", false, "02160f",
         HistoryEvent::ArmedPartitionAB},
        {"65p arm A", 65, FrameKind::Novo, 0x50, true, four, true, "A", false, "021601",
         HistoryEvent::ArmedPartitionA},
        {"65p arm B", 65, FrameKind::Novo, 0x50, true, four, true, "B", false, "021602",
         HistoryEvent::ArmedPartitionB},
        {"65p arm AB stay", 65, FrameKind::Novo, 0x50, true, four, true, "AB", true, "021630",
         HistoryEvent::ArmedPartitionAB},
        {"65p disarm C", 65, FrameKind::Novo, 0x50, true, {C, C, S, C}, false, "C", false, "021604",
         HistoryEvent::DisarmedPartitionAB},
        {"65p stay before 5.0", 65, FrameKind::Novo, 0x40, true, four, true, "A", true, "error", std::nullopt},
        // Large panel (37): not partitioned it shows no box, the mask is 0;
        // any-partition-armed looks at A-D only.
        {"37 arm", 37, FrameKind::Large, 0x18, false, eight, true, "", false, "021600", HistoryEvent::ArmedFull},
        {"37 disarm", 37, FrameKind::Large, 0x18, false, {S, C, C, C, C, C, C, C}, false, "", false, "021600",
         HistoryEvent::DisarmedFull},
        {"37p arm", 37, FrameKind::Large, 0x18, true, eight, true, "", false, "0216ff",
         HistoryEvent::ArmedPartitionAB},
        {"37p arm A", 37, FrameKind::Large, 0x18, true, eight, true, "A", false, "021601",
         HistoryEvent::ArmedPartitionA},
        {"37p disarm E", 37, FrameKind::Large, 0x18, true, {C, C, C, C, S, C, C, C}, false, "E", false, "021610",
         HistoryEvent::ArmedPartitionAB},
        {"37 stay", 37, FrameKind::Large, 0x18, true, eight, true, "A", true, "error", std::nullopt},
        // A status without the partition lamps decides nothing.
        {"lamps not reported", 24, FrameKind::Standard, 0x30, false, {Flag::Unknown, Flag::Unknown}, true, "",
         false, "error", std::nullopt},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArmRequest request;
        request.frame = c.frame;
        request.model = c.model;
        request.firmware = c.firmware;
        request.partitioned = c.partitioned;
        request.partitionsArmed = c.lamps;
        request.arm = c.arm;
        request.partitions = QString::fromLatin1(c.partitions);
        request.stay = c.stay;
        // The request bytes are built from the request alone. For example, Novo partitioned,
        // arming A and B in stay sets bits 4 and 5, giving mask 0x30 and wire 02 16 30. A disarm
        // that names no partition takes the armed ones, so with only B lit, partitioned 24 sends
        // 02 16 02.
        const ArmChoice choice = chooseArmCommand(request);
        const QByteArray wire(c.wire);
        // A refusal must carry a message and no command.
        if (wire == "error") {
            EXPECT_FALSE(choice.command);
            EXPECT_FALSE(choice.error.isEmpty());
            continue;
        }
        EXPECT_TRUE(choice.error.isEmpty()) << choice.error.toStdString();
        // An empty expected wire means the panel is already in the asked state, so no command and
        // no error. Arming 24 while its lamp shows armed is such a case.
        ASSERT_EQ(choice.command.has_value(), !wire.isEmpty());
        if (!choice.command) continue;
        // Code 22 is 0x16, the second byte of every expected wire.
        EXPECT_EQ(choice.command->code, 22);
        EXPECT_EQ(choice.command->request.toHex(), wire);
        // Every command that is sent must carry a history entry.
        ASSERT_TRUE(choice.command->history);
        EXPECT_EQ(choice.command->history->event, c.history);
    }
}

} // namespace
} // namespace vxp::cli
