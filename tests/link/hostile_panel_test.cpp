// A panel that answers as no honest panel does, on the in-memory link with a
// hand-driven clock: every case ends complete and byte-exact, or with a clean
// failure within its bound of time. Never a success with a hole.
#include "link/session_engine.h"

#include "session_test_rig.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <utility>

namespace vxp::link {
namespace {

using testing::SessionRig;

// Clock step of each idle turn. The reply timeouts only size the failure bounds, as three times
// the timeout of the link kind.
constexpr std::int64_t kTickMs = 100;
constexpr std::int64_t kTcpReplyTimeoutMs = 20'000;
constexpr std::int64_t kSerialReplyTimeoutMs = 8'000;
// Gap between status polls in the poll case. A poll goes out at elapsed 0, and again each time
// this much idle time has passed.
constexpr std::int64_t kPollIntervalMs = 1'000;
// Random bytes of the trickle per tick: 50 bytes a second.
constexpr int kTrickleBytesPerTick = 5;

// Each kind changes what HostilePanel::answer or betweenAnswers puts on the link. PasswordZero
// works instead through the rig's authentication reply, which the constructor sets.
enum class Hostility {
    Duplicate,   // every reply twice in one chunk
    LateCopy,    // a copy of each reply in front of the next reply
    RelayFrames, // memory requests answered with the relay answer 02 E0 01 1C
    Trickle,     // memory requests unanswered; random bytes all the time
    PasswordZero,
    PollRefresh, // status polls answered with the refresh reply
};

struct HostileCase {
    const char* name;
    LinkKind kind;
    RequestedAction action; // Connect: no transfer
    Hostility hostility;
    std::optional<SessionEnd> failure; // none: the transfer completes byte-exact
    const char* status;                // the status text of the outcome
    // A success case has bound 0. Elapsed grows only on idle ticks, so the transfer must finish on
    // answers alone, with no wait at all.
    std::int64_t boundMs;              // time the outcome may take
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.name;
}

bool isMemoryRequest(std::uint8_t code) {
    return code == 0x12 || code == 0x13 || code == 0x1A;
}

QString line(const char* text) {
    return QString::fromUtf8("Situação: ") + QString::fromUtf8(text);
}

class HostilePanel {
  public:
    HostilePanel(SessionRig& rig, Hostility hostility) : rig_(rig), hostility_(hostility) {
        if (hostility == Hostility::PasswordZero) rig.setAuthReply(0);
    }

    // What comes over the link for the oldest request waiting at the panel.
    QByteArray answer() {
        sim::InMemoryPanel& panel = rig_.panel;
        // The second byte of the oldest waiting request is taken as its code.
        const auto code = static_cast<std::uint8_t>(panel.nextRequest()[1]);
        const bool memory = isMemoryRequest(code);
        if ((hostility_ == Hostility::Trickle && memory) ||
            (hostility_ == Hostility::RelayFrames && memory) ||
            (hostility_ == Hostility::PollRefresh && isOnlineRequest(code))) {
            // Dropping the request keeps pendingRequests falling, so the test loop is not stuck on
            // the same request; the honest answer is never sent. For Trickle, nothing is returned
            // here, and the noise comes from betweenAnswers.
            panel.ignoreNext();
            if (hostility_ == Hostility::RelayFrames) return QByteArray::fromHex("02E0011C");
            if (hostility_ == Hostility::PollRefresh) return panel.wire(Message(0x90));
            return {};
        }
        const QByteArray honest = panel.takeAnswerBytes();
        if (hostility_ == Hostility::Duplicate) return honest + honest;
        // std::exchange hands back the previous reply and keeps this one. The first answer
        // therefore goes alone, and each later one follows a copy of the one before it.
        if (hostility_ == Hostility::LateCopy) return std::exchange(previous_, honest) + honest;
        return honest;
    }

    // What it sends between answers.
    QByteArray betweenAnswers() {
        QByteArray bytes;
        if (hostility_ == Hostility::Trickle)
            for (int i = 0; i < kTrickleBytesPerTick; ++i)
                bytes += static_cast<char>(random_() & 0xFF);
        return bytes;
    }

  private:
    SessionRig& rig_;
    Hostility hostility_;
    QByteArray previous_;
    // Fixed seed, so the trickle bytes are the same on every run.
    std::mt19937 random_{7};
};

class HostilePanelTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostilePanelTest, transferEndsExactOrFailsCleanlyWithinItsBound) {
    const HostileCase& c = GetParam();
    SessionRig rig(c.kind);
    HostilePanel panel(rig, c.hostility);
    const bool upload = c.action == RequestedAction::UploadConfiguration;
    // The password is the session's start; every other hostility shows after it.
    const bool fromStart = c.hostility == Hostility::PasswordZero;
    // A password case starts the session from scratch, so the zero reply meets the first exchange.
    // The others connect first, fill the image with the pattern a*13+5 so that a shifted or
    // dropped byte shows, and only then ask for the action.
    if (fromStart) {
        rig.start();
    } else {
        rig.connect();
        for (qsizetype a = 0; a < rig.image.size(); ++a)
            rig.image[a] = static_cast<char>(a * 13 + 5);
        rig.engine.requestAction(c.action);
    }
    const bool polls = c.hostility == Hostility::PollRefresh;
    rig.engine.setOnlineAllowed(polls);

    std::int64_t elapsed = 0;
    std::int64_t nextPoll = 0;
    // Completions are counted from here, so any that connect already recorded do not pass as the
    // outcome.
    const int completedBefore = rig.listener.completed;
    // Bounds the run even when the engine never stops sending.
    for (int turn = 0; turn < 20'000 && rig.engine.sessionRunning() &&
                       rig.listener.completed == completedBefore && elapsed <= c.boundMs;
         ++turn) {
        // Waiting requests are answered first and cost no time on the clock.
        if (rig.panel.pendingRequests() > 0) {
            rig.feed(panel.answer());
            continue;
        }
        // nextPoll moves on only when the engine takes the poll, so a refused poll is retried on
        // the next turn.
        if (polls && elapsed >= nextPoll && rig.engine.sendOnlineRequest(readStatus())) {
            nextPoll = elapsed + kPollIntervalMs;
            continue;
        }
        // Only an idle turn feeds the trickle and advances the clock by one tick.
        rig.feed(panel.betweenAnswers());
        rig.wait(kTickMs);
        elapsed += kTickMs;
    }

    // The loop stops once elapsed exceeds the bound, so this fails if the outcome needed one more
    // idle tick. With a 60 000 ms bound, the 601st tick reaches 60 100.
    EXPECT_LE(elapsed, c.boundMs);
    EXPECT_TRUE(rig.listener.showedStatus(line(c.status)));
    // A failure must leave no completion text, a stopped session, exactly one recorded end of the
    // expected kind, and a hang-up as the last message sent.
    if (c.failure) {
        EXPECT_FALSE(rig.listener.showedStatus(line("Recepção concluída")));
        EXPECT_FALSE(rig.listener.showedStatus(line("Transmissão concluída")));
        EXPECT_FALSE(rig.engine.sessionRunning());
        EXPECT_EQ(rig.listener.failures, std::vector<SessionEnd>{*c.failure});
        EXPECT_EQ(rig.listener.completed, completedBefore);
        EXPECT_EQ(rig.lastMessage(), hangUp());
        return;
    }
    // ASSERT stops the test here when no completion came, before the byte checks.
    ASSERT_EQ(rig.listener.completed, completedBefore + 1);
    EXPECT_TRUE(rig.listener.failures.empty());
    EXPECT_EQ(rig.listener.lastStatus(), line(c.status));
    if (upload) {
        // An upload is checked only over the address ranges of the whole-configuration plan for
        // the rig's model and firmware; bytes outside them are not compared.
        for (const AddressRange& r : wholeConfigurationPlan(rig.config.model, rig.config.firmware).ranges)
            EXPECT_TRUE(rig.panel.memory().bytes().mid(r.first, r.length()) ==
                        rig.image.mid(r.first, r.length()))
                << "range at " << r.first;
    } else {
        EXPECT_TRUE(rig.image == rig.downloadedImage());
    }
}

// Short names keep each table row to a few lines.
const auto download = RequestedAction::DownloadConfiguration;
const auto upload = RequestedAction::UploadConfiguration;
const auto tcp = LinkKind::LanTcp;
const auto serial = LinkKind::SerialCable;
const auto noAnswer = SessionEnd::NoAnswer;
const auto unexpected = SessionEnd::UnexpectedReply;
const char* const received = "Recepção concluída";
const char* const sent = "Transmissão concluída";
const char* const noAnswerText = "Não recebeu resposta";
const char* const unexpectedText = "Recebido resposta inesperada";

// Duplicates in one chunk must still complete. Late copies of an earlier reply end at once as an
// unexpected reply. Unanswered requests, relay frames, the zero password and the refresh reply to
// polls must each end as no answer within three reply timeouts.
INSTANTIATE_TEST_SUITE_P(
    Panels, HostilePanelTest,
    ::testing::Values(
        HostileCase{
            "duplicateReadRepliesInOneChunkOverTcp", tcp, download, Hostility::Duplicate, {}, received, 0},
        HostileCase{
            "duplicateAcknowledgementsInOneChunkOverTcp", tcp, upload, Hostility::Duplicate, {}, sent, 0},
        HostileCase{"duplicateRepliesOverSerial", serial, download, Hostility::Duplicate, {}, received, 0},
        HostileCase{"duplicateAcknowledgementsOverSerial", serial, upload, Hostility::Duplicate, {}, sent, 0},
        HostileCase{"lateCopiesOfReadReplies", tcp, download, Hostility::LateCopy, unexpected, unexpectedText,
                    0},
        HostileCase{"lateCopiesOfAcknowledgements", tcp, upload, Hostility::LateCopy, unexpected,
                    unexpectedText, 0},
        HostileCase{"relayFramesForReads", tcp, download, Hostility::RelayFrames, noAnswer, noAnswerText,
                    3 * kTcpReplyTimeoutMs},
        HostileCase{"relayFramesForWrites", tcp, upload, Hostility::RelayFrames, noAnswer, noAnswerText,
                    3 * kTcpReplyTimeoutMs},
        HostileCase{"randomTrickleOverTcp", tcp, download, Hostility::Trickle, noAnswer, noAnswerText,
                    3 * kTcpReplyTimeoutMs},
        HostileCase{"randomTrickleOverSerial", serial, download, Hostility::Trickle, noAnswer, noAnswerText,
                    3 * kSerialReplyTimeoutMs},
        HostileCase{"passwordReplyCodeZero", tcp, RequestedAction::Connect, Hostility::PasswordZero, noAnswer,
                    noAnswerText, 3 * kTcpReplyTimeoutMs},
        HostileCase{"everyPollAnsweredWithTheRefreshReply", tcp, RequestedAction::Connect,
                    Hostility::PollRefresh, noAnswer, noAnswerText, 3 * kTcpReplyTimeoutMs}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HostilePanel, copyOfABlocksReply_isLoggedAsIgnored) {
    QTemporaryDir dir;
    // The fixed clock fixes both the log file name, with its day-month-year suffix, and the
    // timestamp 14:03:05 123 on each line.
    const QDateTime now(QDate(2024, 3, 5), QTime(14, 3, 5, 123));
    ConnectionLog log(dir.path(), QStringLiteral("Cliente"), 24, LogFraming::NetworkFrame, true,
                      [now] { return now; });
    SessionRig rig;
    rig.engine.setLog(&log);
    rig.connect();
    rig.engine.requestAction(RequestedAction::DownloadConfiguration);
    // The honest reply to the first read is fed twice in one chunk. The second copy must appear
    // once in the log as ignored, and the transfer's progress is pinned to a fixed byte count.
    const QByteArray reply = rig.panel.takeAnswerBytes();
    rig.feed(reply + reply);

    QFile file(dir.filePath(QStringLiteral("COM_Cliente_050324.TXT")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(
        QString::fromUtf8(file.readAll()).count(QStringLiteral("14:03:05 123   RX (ignorado): READ_EEPROM")),
        1);
    EXPECT_EQ(rig.engine.transfer()->bytesDone(), 189u);
}

} // namespace
} // namespace vxp::link
