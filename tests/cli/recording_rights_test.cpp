// Which operators may run a panel command that records its connection: the
// profiles the program's own buttons let do the same.
#include "cli/contact_recorder.h"

#include <gtest/gtest.h>

namespace vxp::cli {
namespace {

// For each line, requiredLevelOf gives the profile the command demands, and possuiAutorizacao says
// whether the tested profile reaches it: an Operador may download events but not upload, and a
// Monitor may read status and clear but not download events.
TEST(RecordingRights, eachCommandIsOpenToTheProfilesOfItsButton) {
    constexpr db::Profile kSupervisor = db::Profile::Supervisor;
    constexpr db::Profile kOperador = db::Profile::Operador;
    constexpr db::Profile kMonitor = db::Profile::Monitor;
    const struct {
        const char* command;
        db::Profile profile;
        bool allowed;
    } cases[] = {
        {"download --out f", kSupervisor, true},
        {"upload --in f", kOperador, false},
        {"names download --out f", kSupervisor, true},
        {"names upload --in f", kOperador, false},
        {"devices download --out f", kOperador, false},
        {"events download --out f", kOperador, true},
        {"events download --out f", kMonitor, false},
        {"status", kMonitor, true},
        {"command clear", kMonitor, true},
    };
    for (const auto& c : cases) {
        // The command is split on single spaces and gets the same model, port and password
        // appended, so only the command words differ between cases.
        const QStringList line = QStringList{QStringLiteral("vxp")} +
                                 QString::fromLatin1(c.command).split(QChar(' ')) +
                                 QStringList{"--model", "24", "--port", "9", "--password", "123456"};
        const CliRequest parsed = parseCommandLine(line);
        const auto* online = std::get_if<OnlineRequest>(&parsed);
        const auto* transfer = std::get_if<TransferOptions>(&parsed);
        ASSERT_TRUE(online || transfer) << c.command;
        // Online requests pass their link options with true; transfer requests pass their
        // TransferOptions with false.
        const db::Profile level = requiredLevelOf(online ? online->link : *transfer, online != nullptr);
        EXPECT_EQ(db::possuiAutorizacao(level, c.profile), c.allowed)
            << c.command << " by " << db::profileColumn(c.profile);
    }
}

} // namespace
} // namespace vxp::cli
