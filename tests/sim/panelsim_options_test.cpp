/*
 * Checks the panel simulator's command-line parser, which returns the options, usage text or an
 * error message. One check passes every option at once and verifies the field each one lands in.
 * The other passes bad values one line at a time and expects a refusal with a non-empty reason.
 */
#include "panelsim_options.h"

#include <gtest/gtest.h>

namespace vxp::sim {
namespace {

// The parser reads a list whose first word is the program name; this adds it so each case lists
// only options.
std::variant<PanelSimOptions, UsageText, QString> parse(QStringList arguments) {
    arguments.prepend(QStringLiteral("vxp-panelsim"));
    return parsePanelSimOptions(arguments);
}

TEST(PanelSimOptions, fullCommandLine_setsEveryOption) {
    // Options land in three places: panel settings (identity, password, authReply, forgetsWrites),
    // fault settings (--rtt-ms becomes replyDelayMs, plus drop, corrupt, close-after, silent, seed
    // and hostile) and top-level fields (port, memory seed, dump file). --silent and
    // --forget-writes take no value.
    const auto parsed = parse({"--model",
                               "37",
                               "--firmware",
                               "0x50",
                               "--port",
                               "4001",
                               "--password",
                               "100500",
                               "--auth-reply",
                               "67",
                               "--random-memory",
                               "9",
                               "--dump",
                               "out.bin",
                               "--rtt-ms",
                               "15",
                               "--drop",
                               "10",
                               "--corrupt",
                               "5",
                               "--close-after",
                               "3",
                               "--silent",
                               "--seed",
                               "42",
                               "--hostile",
                               "late-copy",
                               "--forget-writes"});
    ASSERT_TRUE(std::holds_alternative<PanelSimOptions>(parsed)) << std::get<QString>(parsed).toStdString();
    const auto& options = std::get<PanelSimOptions>(parsed);
    EXPECT_EQ(options.panel.identity.model, 37);
    // The firmware value is given as "0x50" and read as hexadecimal; "0x1G" below is refused.
    EXPECT_EQ(options.panel.identity.firmware, 0x50);
    EXPECT_EQ(options.port, 4001);
    EXPECT_EQ(options.panel.password, QStringLiteral("100500"));
    EXPECT_EQ(options.panel.authReply, 67);
    EXPECT_EQ(options.randomMemorySeed, 9u);
    EXPECT_EQ(options.dumpFile, QStringLiteral("out.bin"));
    EXPECT_EQ(options.faults.replyDelayMs, 15);
    EXPECT_EQ(options.faults.dropPercent, 10);
    EXPECT_EQ(options.faults.corruptPercent, 5);
    EXPECT_EQ(options.faults.closeAfterReplies, 3u);
    EXPECT_TRUE(options.faults.silent);
    // The word late-copy maps to HostileMode::LateCopy; "friendly" in the bad cases is refused.
    EXPECT_EQ(options.faults.hostile, HostileMode::LateCopy);
    EXPECT_EQ(options.faults.seed, 42u);
    EXPECT_TRUE(options.panel.forgetsWrites);
}

TEST(PanelSimOptions, badValues_areRefusedWithAReason) {
    // Each line breaks one rule: model 256, a non-hex firmware, a negative port, a five-digit
    // password, a password with a letter, a drop of 101 percent, a non-numeric corrupt value, an
    // unknown hostile mode, --memory together with --random-memory, an unknown option and a stray
    // word.
    const QStringList cases[] = {
        {"--model", "256"},
        {"--firmware", "0x1G"},
        {"--port", "-1"},
        {"--password", "12345"},
        {"--password", "12a456"},
        {"--drop", "101"},
        {"--corrupt", "x"},
        {"--hostile", "friendly"},
        {"--memory", "a.bin", "--random-memory", "1"},
        {"--unknown"},
        {"stray"},
    };
    for (const QStringList& arguments : cases) {
        // Names the failing command line in the test output.
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const auto parsed = parse(arguments);
        ASSERT_TRUE(std::holds_alternative<QString>(parsed));
        // A refusal must carry a reason, not merely be a QString.
        EXPECT_FALSE(std::get<QString>(parsed).isEmpty());
    }
}

} // namespace
} // namespace vxp::sim
