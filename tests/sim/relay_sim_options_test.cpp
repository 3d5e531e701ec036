/*
 * Checks the receiver and cloud relay simulator parsers. Relay-level options set answers and the
 * port, while panel options that follow an --account or --mac belong to that panel until the next
 * one. Each parser returns its options, usage text or a reason string; the checks cover a full
 * receiver line, MAC normalising, refusals and --help.
 */
#include "relay_sim_options.h"

#include <gtest/gtest.h>

namespace vxp::sim {
namespace {

// Adds the program word that both parsers expect first.
QStringList commandLine(QStringList arguments) {
    arguments.prepend(QStringLiteral("vxp-panelsim"));
    return arguments;
}

TEST(RelaySimOptions, receiverCommandLine_setsRelayAndEachPanel) {
    // This line tests lenient forms: "0, 2,1" with spaces, lower-case "12ab", and "--account=0001"
    // using an equals sign.
    const auto parsed = parseReceiverSimOptions(commandLine(
        {"--port", "4100", "--verify-results", "0, 2,1", "--link-result", "0", "--identify-result", "3",
         "--account", "12ab", "--model", "37", "--dump", "a.bin", "--account=0001", "--random-memory", "9"}));
    ASSERT_TRUE(std::holds_alternative<ReceiverSimOptions>(parsed))
        << std::get<QString>(parsed).toStdString();
    const auto& options = std::get<ReceiverSimOptions>(parsed);
    EXPECT_EQ(options.port, 4100);
    EXPECT_EQ(options.answers.identifyResult, 3);
    EXPECT_EQ(options.answers.verifyResults, (std::vector<std::uint8_t>{0, 2, 1}));
    EXPECT_EQ(options.answers.linkResult, 0);
    // --company-result is not given, so this is its default of 1.
    EXPECT_EQ(options.answers.companyResult, 1);
    ASSERT_EQ(options.panels.size(), 2u);
    EXPECT_EQ(options.panels[0].id, QStringLiteral("12AB"));
    // --model 37 follows --account 12ab, so it belongs to the first panel only.
    EXPECT_EQ(options.panels[0].panel.panel.identity.model, 37);
    EXPECT_EQ(options.panels[0].panel.dumpFile, QStringLiteral("a.bin"));
    EXPECT_EQ(options.panels[1].id, QStringLiteral("0001"));
    EXPECT_EQ(options.panels[1].panel.randomMemorySeed, 9u);
    // The dump set for the first panel does not carry over to the second.
    EXPECT_TRUE(options.panels[1].panel.dumpFile.isEmpty());
}

TEST(RelaySimOptions, cloudCommandLine_normalisesTheMac) {
    // --silent after --mac sets the silent fault on that panel, while --silent-requests is a
    // relay-level count.
    const auto parsed =
        parseCloudSimOptions(commandLine({"--silent-requests", "1", "--mac", "0:1a:3F:ff:b:C2", "--silent"}));
    ASSERT_TRUE(std::holds_alternative<CloudSimOptions>(parsed)) << std::get<QString>(parsed).toStdString();
    const auto& options = std::get<CloudSimOptions>(parsed);
    EXPECT_EQ(options.silentRequests, 1);
    ASSERT_EQ(options.panels.size(), 1u);
    // Each group is padded to two hex digits and upper-cased: "0" becomes 00 and "b" becomes 0B.
    EXPECT_EQ(options.panels[0].id, QStringLiteral("00:1A:3F:FF:0B:C2"));
    EXPECT_TRUE(options.panels[0].panel.faults.silent);
}

TEST(RelaySimOptions, badCommandLines_areRefusedWithAReason) {
    // Refused: no account at all, --account with no value, three digits, a non-hex digit, the same
    // account twice in different case, port 5, model 300, a non-numeric result list, link result
    // 256, port 65536 and a stray word.
    const QStringList receiverCases[] = {
        {},
        {"--account"},
        {"--account", "12A"},
        {"--account", "12AG"},
        {"--account", "12AB", "--account", "12ab"},
        {"--account", "12AB", "--port", "5"},
        {"--account", "12AB", "--model", "300"},
        {"--verify-results", "1,x", "--account", "12AB"},
        {"--link-result", "256", "--account", "12AB"},
        {"--port", "65536", "--account", "12AB"},
        {"stray", "--account", "12AB"},
    };
    for (const QStringList& arguments : receiverCases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        EXPECT_TRUE(std::holds_alternative<QString>(parseReceiverSimOptions(commandLine(arguments))));
    }
    // Refused: five groups, seven groups, a three-digit group and a negative silent-request count.
    const QStringList cloudCases[] = {
        {"--mac", "00:1A:3F:FF:0B"},
        {"--mac", "00:1A:3F:FF:0B:C2:11"},
        {"--mac", "00:1A:3F:FF:0B:1C2"},
        {"--silent-requests", "-1", "--mac", "00:1A:3F:FF:0B:C2"},
    };
    for (const QStringList& arguments : cloudCases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        EXPECT_TRUE(std::holds_alternative<QString>(parseCloudSimOptions(commandLine(arguments))));
    }
}

TEST(RelaySimOptions, help_givesTheUsage) {
    // --help alone gives UsageText, although a receiver line without an account is otherwise
    // refused.
    EXPECT_TRUE(std::holds_alternative<UsageText>(parseReceiverSimOptions(commandLine({"--help"}))));
    EXPECT_TRUE(std::holds_alternative<UsageText>(parseCloudSimOptions(commandLine({"--help"}))));
}

} // namespace
} // namespace vxp::sim
