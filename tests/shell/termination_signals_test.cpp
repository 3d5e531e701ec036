// Needs the widget application of this binary: the notifier runs on its event loop.
#include "catalog/termination_signals.h"

#include "database_fixture.h"

#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

namespace vxp::catalog {
namespace {

constexpr int kTerminationSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The fixture has attached a database through the embedded engine, as the
// program's database step does.
class TerminationSignalsTest : public db::DatabaseFixture {};

TEST_F(TerminationSignalsTest,
       theEngineCatchesSigtermAndSigintOnceAttached_installedAfterItOursStayThroughNewAttachments) {
    const struct {
        int signalNumber;
        bool caughtByTheEngine;
    } cases[] = {{SIGTERM, true}, {SIGINT, true}, {SIGHUP, false}};
    for (const auto& c : cases) {
        struct sigaction current = {};
        ASSERT_EQ(::sigaction(c.signalNumber, nullptr, &current), 0);
        EXPECT_EQ(current.sa_handler != SIG_DFL, c.caughtByTheEngine) << c.signalNumber;
        EXPECT_FALSE(TerminationSignals::handles(c.signalNumber));
    }
    TerminationSignals termination;
    ASSERT_TRUE(termination.install());
    db::DataModule another; // a second attachment: the window's own module, the in-use registry
    ASSERT_TRUE(another.conecta().connected);
    for (const int signalNumber : kTerminationSignals)
        EXPECT_TRUE(TerminationSignals::handles(signalNumber)) << signalNumber;
    another.disconnect();
}

TEST_F(TerminationSignalsTest, eachSignalBecomesOneRequestOnTheEventLoop) {
    TerminationSignals termination;
    ASSERT_TRUE(termination.install());
    std::vector<int> requested;
    QObject::connect(&termination, &TerminationSignals::requested,
                     [&](int signalNumber) { requested.push_back(signalNumber); });
    for (const int signalNumber : kTerminationSignals)
        ASSERT_EQ(::raise(signalNumber), 0);
    EXPECT_TRUE(requested.empty()) << "nothing runs inside the handler";
    ASSERT_TRUE(QTest::qWaitFor([&] { return requested.size() == 3; }, 5000));
    EXPECT_EQ(requested, (std::vector<int>{SIGTERM, SIGINT, SIGHUP}));
}

} // namespace
} // namespace vxp::catalog
