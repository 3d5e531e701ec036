/*
 * Starts a simulated IP receiver from command-line style arguments, points an AccountLinkDriver at
 * its port as the program, and checks how the handshake ends and what the receiver counted. Each
 * receiver option scripts one answer, so a parameterised table pairs an option set with the
 * expected linked path code or session-end reason, the request count per command code and the
 * number of links made. Two more tests reuse a linked session: one downloads a configuration
 * through it to a hosted panel, and the other shows that an account stays taken by one program
 * until that program ends its session.
 */
#include "ip_receiver.h"

#include "link/transfer_plan.h"
#include "relay_link_driver.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace vxp::sim {
namespace {

using testing::AccountLinkDriver;
using testing::startReceiver;

// The account every driver asks for; the receiver arguments spell it "12ab" in one row and "12AB"
// elsewhere, and both rows link, so the receiver matches accounts regardless of letter case.
constexpr std::uint16_t kAccount = 0x12AB;

using RequestCounts = std::map<std::uint8_t, std::uint64_t>;

// Each test owns one test_support::CoreApplication for its whole run, constructed before and
// destroyed after the receiver and drivers the test body creates.
class IpReceiverTest : public ::testing::Test {
  protected:
    test_support::CoreApplication loop;
};

// One row of the outcome table: receiver arguments, whether the driver sends a company code, and
// what the handshake should leave behind. linkedPathCode is empty and reason is set when the
// handshake fails, and links counts links the receiver made even when a later step then refuses,
// as in companyCodeRefused.
struct OutcomeCase {
    const char* name;
    QStringList receiver;
    bool sendCompanyCode;
    std::optional<int> linkedPathCode;
    std::optional<link::SessionEnd> reason;
    RequestCounts requests;
    std::uint64_t links; // set-links the receiver carried out
};

// gtest prints a parameter through this overload, so failure messages show the case name instead
// of raw struct bytes.
void PrintTo(const OutcomeCase& c, std::ostream* os) {
    *os << c.name;
}

class IpReceiverOutcomeTest : public IpReceiverTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(IpReceiverOutcomeTest, receiverAnswers_driveTheProgramsHandshake) {
    const OutcomeCase& c = GetParam();
    const auto receiver = startReceiver(c.receiver);
    ASSERT_TRUE(receiver);
    // Only the rows with sendCompanyCode set count an 0xEA request, so the "777" company code is
    // sent only when that flag is on.
    AccountLinkDriver program(receiver->port(), {kAccount, c.sendCompanyCode, QStringLiteral("777")});

    // Waits until the driver either connects or records a handshake failure; a false result means
    // neither happened, and the remaining checks would be meaningless.
    ASSERT_TRUE(program.waitFor([&] { return program.connected() || program.handshakeFailures > 0; }));
    EXPECT_EQ(program.linkedPathCode, c.linkedPathCode);
    EXPECT_EQ(program.handshakeFailure, c.reason);
    // The whole map is compared, so a command sent an unexpected number of times, or an extra
    // command, fails the case.
    EXPECT_EQ(receiver->counters().requestsByCommand, c.requests);
    EXPECT_EQ(receiver->counters().links, c.links);
}

// With --verify-results "0,0,1" the receiver answers three 0xE3 requests and the link lands on a
// different path code than in the single-verify rows. An unknown account gets four 0xE3 requests
// and never reaches 0xE4. In companyCodeRefused the refusal arrives after the link was made, so
// links is 1 even though the handshake fails.
INSTANTIATE_TEST_SUITE_P(Answers, IpReceiverOutcomeTest,
                         ::testing::Values(OutcomeCase{"hostedAccount_links",
                                                       {"--account", "12ab"},
                                                       false,
                                                       0x45,
                                                       {},
                                                       {{0xE0, 1}, {0xE3, 1}, {0xE4, 1}},
                                                       1},
                                           OutcomeCase{"companyCode_takenAfterTheLink",
                                                       {"--account", "12AB"},
                                                       true,
                                                       0x45,
                                                       {},
                                                       {{0xE0, 1}, {0xE3, 1}, {0xE4, 1}, {0xEA, 1}},
                                                       1},
                                           OutcomeCase{"scriptedVerifies_linkOnThirdPath",
                                                       {"--verify-results", "0,0,1", "--account", "12AB"},
                                                       false,
                                                       0x47,
                                                       {},
                                                       {{0xE0, 1}, {0xE3, 3}, {0xE4, 1}},
                                                       1},
                                           OutcomeCase{"unknownAccount_notConnected",
                                                       {"--account", "0001"},
                                                       false,
                                                       {},
                                                       link::SessionEnd::AccountNotConnected,
                                                       {{0xE0, 1}, {0xE3, 4}},
                                                       0},
                                           OutcomeCase{"identificationRefused",
                                                       {"--identify-result", "0", "--account", "12AB"},
                                                       false,
                                                       {},
                                                       link::SessionEnd::ReceiverRefused,
                                                       {{0xE0, 1}},
                                                       0},
                                           OutcomeCase{"verifyAlreadyLinked",
                                                       {"--verify-results", "2", "--account", "12AB"},
                                                       false,
                                                       {},
                                                       link::SessionEnd::AccountAlreadyConnected,
                                                       {{0xE0, 1}, {0xE3, 1}},
                                                       0},
                                           OutcomeCase{"linkRefused",
                                                       {"--link-result", "0", "--account", "12AB"},
                                                       false,
                                                       {},
                                                       link::SessionEnd::PanelUnreachable,
                                                       {{0xE0, 1}, {0xE3, 1}, {0xE4, 1}},
                                                       0},
                                           OutcomeCase{"companyCodeRefused",
                                                       {"--company-result", "0", "--account", "12AB"},
                                                       true,
                                                       {},
                                                       link::SessionEnd::ReceiverRefused,
                                                       {{0xE0, 1}, {0xE3, 1}, {0xE4, 1}, {0xEA, 1}},
                                                       1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Hosts two accounts with separate random memory, links to 12AB, then runs DownloadConfiguration
// with an all-zero image sized for model 24.
TEST_F(IpReceiverTest, downloadThroughTheReceiver_getsTheAccountsPanelMemory) {
    const auto receiver = startReceiver(
        {"--account", "0001", "--random-memory", "3", "--account", "12AB", "--random-memory", "7"});
    ASSERT_TRUE(receiver);
    AccountLinkDriver program(receiver->port(), {kAccount, false, {}});
    ASSERT_TRUE(program.waitFor([&] { return program.connected(); }));

    // setImages is handed a pointer, so the image stays in scope until the download has been
    // checked.
    QByteArray image(link::configurationImageSize(24), '\0');
    program.engine.setImages({&image});
    program.engine.requestAction(link::RequestedAction::DownloadConfiguration);
    // The driver's completed counter has to reach 2 before the memory is compared.
    ASSERT_TRUE(program.waitFor([&] { return program.completed == 2; }));

    // Only the 12AB panel is compared, range by range over the whole configuration plan for model
    // 24, so data that reached the 0001 panel instead would show up as a mismatch against its
    // random memory.
    const QByteArray& memory = receiver->panel(QStringLiteral("12AB"))->memory().bytes();
    for (const link::AddressRange& range : link::wholeConfigurationPlan(24, 0).ranges)
        EXPECT_EQ(image.mid(range.first, range.length()), memory.mid(range.first, range.length()))
            << range.first;
    // A non-zero framesDropped fails the test even when the memory matches.
    EXPECT_EQ(receiver->counters().framesDropped, 0u);
}

// A second driver for the same account fails with AccountAlreadyConnected while the first is
// linked. Once the first ends its session and sees the peer close, a third driver links again.
TEST_F(IpReceiverTest, secondProgram_findsTheAccountLinkedUntilTheFirstHangsUp) {
    const auto receiver = startReceiver({"--account", "12AB"});
    ASSERT_TRUE(receiver);
    AccountLinkDriver first(receiver->port(), {kAccount, false, {}});
    ASSERT_TRUE(first.waitFor([&] { return first.connected(); }));

    AccountLinkDriver second(receiver->port(), {kAccount, false, {}});
    ASSERT_TRUE(second.waitFor([&] { return second.handshakeFailures > 0; }));
    EXPECT_EQ(second.handshakeFailure, link::SessionEnd::AccountAlreadyConnected);

    first.engine.endSession(); // the panel hangs up, and the receiver closes the link
    // Waiting for closedByPeer before starting the third driver lets the receiver release the
    // account first; a driver started earlier could still find it taken.
    ASSERT_TRUE(first.waitFor([&] { return first.closedByPeer > 0; }));
    AccountLinkDriver third(receiver->port(), {kAccount, false, {}});
    EXPECT_TRUE(third.waitFor([&] { return third.connected(); }));
}

} // namespace
} // namespace vxp::sim
