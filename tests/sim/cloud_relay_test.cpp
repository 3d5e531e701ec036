/*
 * Runs a cloud relay simulator against a driver that plays the program's side of the link for one
 * panel MAC. Each case sets how many requests the relay leaves unanswered, and the driver's clock
 * is moved on by the attempt wait after each one. Afterwards the test checks either that the link
 * came up on path code 0 or that the handshake failed once with the no-answer status.
 */
#include "cloud_relay.h"

#include "catalog/language.h"
#include "relay_link_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace vxp::sim {
namespace {

using testing::CloudLinkDriver;
using testing::startCloudRelay;

const QString kMac = QStringLiteral("00:1A:3F:FF:0B:C2");

struct CloudCase {
    const char* name;
    QStringList relay;
    int silentAttempts; // attempts the program makes before the relay answers
    bool links;
};

void PrintTo(const CloudCase& c, std::ostream* os) {
    *os << c.name;
}

class CloudRelayTest : public ::testing::TestWithParam<CloudCase> {
  protected:
    test_support::CoreApplication loop;
};

TEST_P(CloudRelayTest, macOfAHostedPanel_acknowledgedAndLinked) {
    const CloudCase& c = GetParam();
    const auto relay = startCloudRelay(c.relay);
    ASSERT_TRUE(relay);
    CloudLinkDriver program(relay->port(), {kMac});

    // Each silent attempt must appear as exactly one more unanswered request and one more 0xE5
    // request before the clock moves on, so the attempts are checked one at a time.
    for (int attempt = 0; attempt < c.silentAttempts; ++attempt) {
        const auto leftUnanswered = [&] {
            return relay->counters().requestsUnanswered == std::uint64_t(attempt + 1);
        };
        ASSERT_TRUE(program.waitFor(leftUnanswered)) << "request " << attempt + 1 << " left unanswered";
        EXPECT_EQ(relay->counters().requestsByCommand.at(0xE5), std::uint64_t(attempt + 1));
        EXPECT_FALSE(program.linkedPathCode);
        program.advance(link::kCloudAttemptWaitMs);
    }
    if (c.links) {
        ASSERT_TRUE(program.waitFor([&] { return program.connected(); }));
        EXPECT_EQ(program.linkedPathCode, 0);
        EXPECT_EQ(relay->counters().links, 1u);
    } else {
        EXPECT_EQ(program.handshakeFailures, 1);
        EXPECT_EQ(program.handshakeClosingStatus, catalog::lookup("Não recebeu resposta de Norvalis Cloud"));
        EXPECT_EQ(relay->counters().links, 0u);
    }
    // The program makes at most two requests: no silent requests gives one, one silent request
    // gives two, and two silent requests also give two, after which it gives up.
    EXPECT_EQ(relay->counters().requestsByCommand.at(0xE5), std::uint64_t(std::min(c.silentAttempts + 1, 2)));
    EXPECT_EQ(relay->counters().requestsUnanswered, std::uint64_t(c.silentAttempts));
}

INSTANTIATE_TEST_SUITE_P(
    Relays, CloudRelayTest,
    ::testing::Values(CloudCase{"knownMac_firstAttempt", {"--mac", "00:1a:3f:ff:0b:c2"}, 0, true},
                      CloudCase{
                          "silentOnce_secondAttempt", {"--silent-requests", "1", "--mac", kMac}, 1, true},
                      CloudCase{"unknownMac_silentTwice", {"--mac", "00:00:00:00:00:01"}, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vxp::sim
