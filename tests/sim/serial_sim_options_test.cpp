/*
 * Checks parseSerialSimOptions, which returns a variant holding either the parsed SerialSimOptions
 * or a QString giving why the command line was refused. One test passes every panel and modem
 * option and reads each back. Another checks the defaults for an empty command line. A third lists
 * command lines that must be refused for the given simulator kind.
 */
#include "serial_sim_options.h"

#include <gtest/gtest.h>

namespace vxp::sim {
namespace {

TEST(SerialSimOptions, modemCommandLine_setsPanelAndModemOptions) {
    const auto parsed = parseSerialSimOptions({"--model",
                                               "52",
                                               "--password",
                                               "100500",
                                               "--auth-reply",
                                               "80",
                                               "--random-memory",
                                               "7",
                                               "--dump",
                                               "out.bin",
                                               "--busy",
                                               "--call-back-delay-ms",
                                               "300",
                                               "--ring-interval-ms",
                                               "500",
                                               "--max-rings",
                                               "3",
                                               "--guard-ms",
                                               "50",
                                               "--connect-delay-ms",
                                               "20",
                                               "--panel-keeps-line"},
                                              SerialSimKind::Modem);
    // On a refusal the reason is printed before the test stops, so the failure shows which option
    // was turned down.
    ASSERT_TRUE(std::holds_alternative<SerialSimOptions>(parsed)) << std::get<QString>(parsed).toStdString();
    const auto& options = std::get<SerialSimOptions>(parsed);
    EXPECT_EQ(options.panel.identity.model, 52);
    EXPECT_EQ(options.panel.password, u"100500");
    // Numeric values come back as given, e.g. "80" for --auth-reply becomes 80; --busy and
    // --panel-keeps-line take no value and simply set their flags.
    EXPECT_EQ(options.panel.authReply, 80);
    EXPECT_EQ(options.randomMemorySeed, 7u);
    EXPECT_EQ(options.dumpFile, u"out.bin");
    EXPECT_TRUE(options.modem.busy);
    EXPECT_EQ(options.modem.callBackDelayMs, 300);
    EXPECT_EQ(options.modem.ringIntervalMs, 500);
    EXPECT_EQ(options.modem.maxRings, 3);
    EXPECT_EQ(options.modem.guardMs, 50);
    EXPECT_EQ(options.modem.connectDelayMs, 20);
    EXPECT_TRUE(options.modem.panelKeepsLine);
}

TEST(SerialSimOptions, defaults_areAPanelThatAuthenticatesAndAModemThatConnects) {
    const auto parsed = parseSerialSimOptions({}, SerialSimKind::Modem);
    ASSERT_TRUE(std::holds_alternative<SerialSimOptions>(parsed));
    const auto& options = std::get<SerialSimOptions>(parsed);
    EXPECT_EQ(options.panel.identity.model, 24);
    // By default the panel accepts the password, the line is neither busy nor dropped, and no
    // call-back delay is set, so a plain dial connects.
    EXPECT_EQ(options.panel.authReply, kAuthConnected);
    EXPECT_FALSE(options.modem.busy);
    EXPECT_FALSE(options.modem.noCarrier);
    EXPECT_EQ(options.modem.callBackDelayMs, std::nullopt);
    EXPECT_FALSE(options.modem.panelKeepsLine);
}

TEST(SerialSimOptions, refusedCommandLines_giveAReason) {
    // --busy is refused for the cable kind but accepted for the modem kind above. Also refused:
    // model 300, a five-digit password, a memory file together with a random seed, busy together
    // with no-carrier, a non-numeric delay and a stray argument.
    const struct {
        QStringList options;
        SerialSimKind kind;
    } cases[] = {
        {{"--busy"}, SerialSimKind::Cable},
        {{"--model", "300"}, SerialSimKind::Cable},
        {{"--password", "12345"}, SerialSimKind::Cable},
        {{"--memory", "a.bin", "--random-memory", "1"}, SerialSimKind::Cable},
        {{"--busy", "--no-carrier"}, SerialSimKind::Modem},
        {{"--call-back-delay-ms", "soon"}, SerialSimKind::Modem},
        {{"extra"}, SerialSimKind::Modem},
    };
    // Only which variant alternative came back is checked, not the wording of the reason.
    for (const auto& c : cases)
        EXPECT_TRUE(std::holds_alternative<QString>(parseSerialSimOptions(c.options, c.kind)))
            << c.options.join(' ').toStdString();
}

} // namespace
} // namespace vxp::sim
