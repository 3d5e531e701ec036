// The finder against hosts on loopback addresses: Linux routes all of
// 127.0.0.0/8 to the loopback interface, so every other host refuses at once.
#include "link/panel_finder.h"

#include "../support/core_application.h"
#include "identifying_listener.h"
#include "pty_test_support.h" // waitUntil
#include "recording_frame_listener.h"

#include <gtest/gtest.h>

#include <memory>

namespace vxp::link {
namespace {

using namespace std::chrono_literals;
using testing::hexBytes;
using testing::IdentifyingListener;
using testing::ListenerBehaviour;
using testing::waitUntil;

// Host 10 is the finder's own address, so it must not be probed.
const QString kOwnAddress = QStringLiteral("127.0.0.10");
// Addresses .0 to .254 are 255 hosts; leaving out the own address gives 254 probes, and .255 is
// never probed.
constexpr int kProbes = 254;
constexpr int kSearchTimeoutMs = 10'000;
// Well below the time after which an unanswered probe gives up by itself.
constexpr int kPromptlyMs = 1000;

// One test host: its address, how its listener answers, and whether the finder must connect to it.
struct Host {
    const char* address;
    ListenerBehaviour behaviour;
    bool probed;
};

const ListenerBehaviour closesAtOnce{};
// A reply the finder counts as a panel; the first case expects it to be reported with the MAC
// AA-BB-CC-DD-EE-FF.
const ListenerBehaviour panel{{hexBytes("01 C4 AA BB CC DD EE FF 00")}};

// What a finder reported.
struct Search {
    // The finder is the context object of each connection, so the lambdas are disconnected when it
    // is destroyed.
    explicit Search(PanelFinder& finder) {
        QObject::connect(&finder, &PanelFinder::panelFound, &finder,
                         [this](int hostNumber, const QString& address, const QString& mac) {
                             found << QStringLiteral("%1|%2|%3").arg(hostNumber).arg(address, mac);
                         });
        QObject::connect(&finder, &PanelFinder::progressed, &finder, [this](int done, int total) {
            progress.append({done, total});
        });
        QObject::connect(&finder, &PanelFinder::finished, &finder, [this] { ++finished; });
    }

    QStringList found; // "host number|address|MAC"
    QList<QVariantList> progress;
    int finished = 0;
};

class PanelFinderTest : public ::testing::Test {
  protected:
    // Listeners on the first free port of the first host, all on that port.
    void listen(const QList<Host>& hosts) {
        quint16 port = 0;
        for (const Host& host : hosts) {
            listeners_.push_back(std::make_unique<IdentifyingListener>(QString::fromLatin1(host.address),
                                                                       port, host.behaviour));
            ASSERT_TRUE(listeners_.back()->listening()) << host.address;
            port = listeners_.back()->port();
        }
        port_ = port;
    }
    // Declared first, so it is destroyed last, after the listeners that rely on its event loop.
    test_support::CoreApplication app_;
    std::vector<std::unique_ptr<IdentifyingListener>> listeners_;
    quint16 port_ = 0;
};

TEST_F(PanelFinderTest, subnetSearch_probesOtherHostsAndListsPanelsWithMac) {
    // Only .20 and .24 are expected as panels: the replies of .21, .22 and .23 are rejected, and
    // .24's reply is read across its two writes. .30 accepts but never answers.
    const QList<Host> hosts = {
        {"127.0.0.20", panel, true},
        {"127.0.0.0", closesAtOnce, true},
        {"127.0.0.10", panel, false}, // the own address
        {"127.0.0.21", {{hexBytes("01 C5 AA BB CC DD EE FF 00")}}, true},
        {"127.0.0.22", {{hexBytes("00 C4 11 22 33 44")}}, true},
        {"127.0.0.23", {{hexBytes("01 C4 11 22 33 44 55")}}, true},
        {"127.0.0.24", {{hexBytes("01 C4 01"), hexBytes("02 03 04 05 06")}}, true},
        {"127.0.0.30", {{}, false}, true}, // accepts, never answers
        {"127.0.0.254", closesAtOnce, true},
        {"127.0.0.255", panel, false},
    };
    listen(hosts);
    // The 1500 ms probe limit lets the silent host at .30 end well inside kSearchTimeoutMs.
    PanelFinder finder(1500ms);

    const Search result(finder);
    ASSERT_TRUE(finder.start(kOwnAddress, port_));
    ASSERT_TRUE(waitUntil([&] { return result.finished > 0; }, kSearchTimeoutMs));
    waitUntil([] { return false; }, 50); // nothing more comes after the end

    EXPECT_EQ(result.found, (QStringList{QStringLiteral("20|127.0.0.20|AA-BB-CC-DD-EE-FF"),
                                         QStringLiteral("24|127.0.0.24|01-02-03-04-05-06")}));
    // There is one progress report per probe, counting from 1 of 254 up to 254 of 254.
    ASSERT_EQ(result.progress.size(), kProbes);
    EXPECT_EQ(result.progress.first(), (QVariantList{1, kProbes}));
    EXPECT_EQ(result.progress.last(), (QVariantList{kProbes, kProbes}));
    EXPECT_EQ(result.finished, 1);
    EXPECT_EQ(finder.probesLeft(), 0);
    // Every probed host sees exactly one connection carrying the same request; the own address and
    // .255 see none.
    for (qsizetype i = 0; i < hosts.size(); ++i) {
        EXPECT_EQ(listeners_[i]->connections(), hosts[i].probed ? 1 : 0) << hosts[i].address;
        EXPECT_EQ(listeners_[i]->requests(), hosts[i].probed ? hexBytes("01 C4 3A") : QByteArray())
            << hosts[i].address;
    }
}

// The silent host keeps one probe open after all the others end. stop must close it and leave
// finished unreported.
TEST_F(PanelFinderTest, stop_closesOpenProbesAndReportsNothingMore) {
    listen({{"127.0.0.30", {{}, false}, true}});
    PanelFinder finder;
    const Search result(finder);
    ASSERT_TRUE(finder.start(kOwnAddress, port_));
    // The search waits until only the silent host's probe is left.
    ASSERT_TRUE(waitUntil([&] { return finder.probesLeft() == 1; }, kSearchTimeoutMs));

    finder.stop();

    EXPECT_EQ(finder.probesLeft(), 0);
    EXPECT_TRUE(waitUntil([&] { return listeners_[0]->disconnections() == 1; }, kPromptlyMs));
    // The 253 progress reports come from the probes that ended on their own before stop.
    EXPECT_EQ(result.progress.size(), kProbes - 1);
    EXPECT_EQ(result.finished, 0);
}

TEST_F(PanelFinderTest, ownAddressNotIpv4_probesNothing) {
    // An empty address, an IPv6 address and text that is not an address all make start fail
    // without opening any probe.
    for (const char* own : {"", "fe80::1", "nome"}) {
        PanelFinder finder;
        EXPECT_FALSE(finder.start(QString::fromLatin1(own))) << own;
        EXPECT_EQ(finder.probesLeft(), 0) << own;
    }
}

} // namespace
} // namespace vxp::link
