/*
 * Exercises SingleInstance, which lets the first copy started from a program path claim a named
 * local socket and lets later copies from that path hand their command line to it. The first copy
 * emits commandLineReceived once for each hand-over, while a second copy's claim fails. The second
 * copy's handOver blocks, so the tests run it on another thread while the first copy's event loop
 * turns. A socket file left by a crashed copy must not stop a new claim.
 */
#include "shell/single_instance.h"

#include <QDir>
#include <QSignalSpy>
#include <QUuid>

#include <gtest/gtest.h>

#include <future>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace vxp::shell {
namespace {

QString uniqueProgramPath() {
    // A fresh random folder on each call keeps the tests' names from colliding with each other or
    // with a running copy; the path never has to exist.
    return QStringLiteral("/opt/vx-%1/vxprogrammer").arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
}

// What a copy that crashed leaves behind: a socket file nobody listens on.
bool leaveStaleSocket(const QString& name) {
    const QByteArray path = QDir(QDir::tempPath()).filePath(name).toLocal8Bit();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Rejects a path that would not fit with its terminating zero, which the zero-initialised
    // address already supplies.
    if (path.size() >= qsizetype(sizeof(address.sun_path))) return false;
    std::copy(path.begin(), path.end(), address.sun_path);
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Binding creates the socket file; closing without listening or unlinking leaves that file on
    // disk with nobody accepting on it.
    const bool bound = ::bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(descriptor);
    return bound;
}

// The second copy blocks while it hands over; the first needs its event loop
// meanwhile, so the hand-over runs on a thread of its own.
bool handOverWhileFirstRuns(const SingleInstance& second, SingleInstance& first, const QString& text,
                            QList<QList<QVariant>>& received) {
    QSignalSpy spy(&first, &SingleInstance::commandLineReceived);
    std::future<bool> delivered =
        std::async(std::launch::async, [&second, text] { return second.handOver(text, 5000); });
    // Polls the future without waiting and lets the spy run the event loop for 10 ms between
    // polls, so the first copy can accept and read the hand-over.
    while (delivered.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        spy.wait(10);
    // Each entry holds the arguments of one emission.
    received = spy;
    return delivered.get();
}

TEST(SingleInstance, samePath_secondHandsOverAndFirstReceives) {
    const QString path = uniqueProgramPath();
    SingleInstance first(path);
    SingleInstance second(path);
    ASSERT_TRUE(first.claim());
    EXPECT_FALSE(second.claim());

    // The non-ASCII characters check that the text arrives unchanged after the hand-over.
    const QString text = QStringLiteral("%1;CONTA=1A2B;SENHACNT=çã;").arg(path);
    QList<QList<QVariant>> received;
    EXPECT_TRUE(handOverWhileFirstRuns(second, first, text, received));
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.first().first().toString(), text);
}

TEST(SingleInstance, differentPaths_eachIsFirst) {
    SingleInstance one(uniqueProgramPath());
    SingleInstance other(uniqueProgramPath());
    EXPECT_NE(one.serverName(), other.serverName());
    EXPECT_TRUE(one.claim());
    EXPECT_TRUE(other.claim());
}

TEST(SingleInstance, nobodyListening_handOverFails) {
    EXPECT_FALSE(SingleInstance(uniqueProgramPath()).handOver(QStringLiteral("p;"), 500));
}

TEST(SingleInstance, staleNameOfCrashedCopy_isTakenOver) {
    const QString path = uniqueProgramPath();
    SingleInstance first(path);
    ASSERT_TRUE(leaveStaleSocket(first.serverName()));
    ASSERT_TRUE(first.claim());

    SingleInstance second(path);
    QList<QList<QVariant>> received;
    EXPECT_TRUE(handOverWhileFirstRuns(second, first, QStringLiteral("p;CONTA=5;"), received));
    EXPECT_EQ(received.size(), 1);
}

} // namespace
} // namespace vxp::shell
