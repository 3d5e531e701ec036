/*
 * Drives OnlineLoop against an in-memory panel under a manual clock and checks what it sends, when
 * it sends it, and what reaches the listener and the records. LoopRig wires the loop to the panel
 * through a request link that calls onReplyQueued for every queued reply, plus recording listener
 * and records objects. run advances the clock tick by tick, calling tick and, unless told
 * otherwise, letting the panel answer. Tests compare the sent request codes, the answered codes,
 * messages, cycle and bus-page counts, stored firmwares and history events.
 */
#include "online/online_loop.h"
#include "stand_in_link.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace vxp::online {
namespace {

// Keeps every callback, so tests can count cycles, endings and bus pages and compare answered
// codes and message texts.
class RecordingListener final : public OnlineListener {
  public:
    void generalStatusReceived(const GeneralStatus& status) override { statuses.push_back(status); }
    void commandAnswered(std::uint8_t code) override { answered.push_back(code); }
    void showMessage(const link::LinkMessage& message) override { messages.push_back(message.text); }
    void busPageShown() override { ++busPages; }
    void pollCycleAnswered() override { ++cycles; }
    void monitoringEnded() override { ++ends; }

    std::vector<GeneralStatus> statuses;
    std::vector<std::uint8_t> answered;
    std::vector<QString> messages;
    int busPages = 0;
    int cycles = 0;
    int ends = 0;
};

// Captures the firmware bytes the loop stores and the history events it records, in call order.
class RecordingRecords final : public OnlineRecords {
  public:
    void storeFirmware(catalog::FirmwareByte firmware) override { firmwares.push_back(firmware); }
    void recordHistory(const HistoryEntry& entry) override { history.push_back(entry.event); }

    std::vector<catalog::FirmwareByte> firmwares;
    std::vector<db::HistoryEvent> history;
};

// Members are built in declaration order, so the clock, panel, link, listener, records and
// connected panel all exist before loop takes references to them; moving loop above any of them
// would hand it an unbuilt object.
struct LoopRig {
    explicit LoopRig(catalog::ModelCode model, catalog::FirmwareByte firmware = 0x20,
                     link::LinkKind kind = link::LinkKind::LanTcp)
        : panel(link::LinkKind::LanTcp, model, firmware),
          loop(clock, requests, listener, records, initialPanel(firmware), {model, kind}) {
        // Each reply put on the link calls onReplyQueued at once, so a reply is handled inside
        // answerNext rather than on the next tick.
        requests.onReply = [this] { loop.onReplyQueued(); };
    }

    // Runs while loop is being built and sets the firmware the loop starts from.
    ConnectedPanel& initialPanel(catalog::FirmwareByte firmware) {
        connected.firmware = firmware;
        return connected;
    }

    // A reply the panel would not send for the request waiting (which it then
    // never sees), put on the line by hand.
    void reply(std::uint8_t code, const QByteArray& payload = {}) {
        // ignoreNext makes the panel drop the request it is waiting on, so the injected frame is
        // the only reply that arrives.
        panel.ignoreNext();
        panel.inject(
            link::networkFrame(link::Message(static_cast<std::uint8_t>(code | link::kReplyBit), payload)));
    }
    // The panel's firmware changes; it reports the new one from its next status reply.
    void upgradePanel(catalog::FirmwareByte firmware) {
        panel.reconfigure([firmware](sim::PanelConfig& c) { c.identity.firmware = firmware; });
    }

    // Runs `ms` of ticks; with `answering`, the panel answers every request at
    // once (and so a request that leaves on an answer).
    void run(std::int64_t ms, bool answering = true) {
        // Whole ticks only: a span shorter than kTickMs runs no tick, and any other span is
        // rounded up to whole ticks.
        for (std::int64_t t = 0; t < ms; t += OnlineLoop::kTickMs) {
            clock.advance(OnlineLoop::kTickMs);
            loop.tick();
            // Answering after each tick means a request sent in one tick is answered before the
            // next tick.
            if (answering) panel.answerAll();
        }
    }

    link::ManualClock clock;
    sim::InMemoryPanel panel;
    StandInLink requests{panel};
    RecordingListener listener;
    RecordingRecords records;
    ConnectedPanel connected;
    OnlineLoop loop;
};

using Codes = std::vector<std::uint8_t>;

TEST(OnlineLoop, firstCycles_requestInTheOrderOfTheFrame) {
    struct Case {
        catalog::ModelCode model;
        catalog::FirmwareByte firmware;
        Codes firstCycle;
        Codes secondCycle;
    };
    // The first cycle starts with one to three requests from 61 (model 24 sends 61-62, model 65
    // sends 61-63), then 0x19, 0x14, 0x17, plus 0x23 when the firmware allows the bus; later
    // cycles repeat only 0x19, 0x14, 0x17, and model 81 sends 0x1F each cycle.
    const Case cases[] = {
        {24, 0x20, {61, 62, 0x19, 0x14, 0x17}, {0x19, 0x14, 0x17}},
        {52, 0x20, {61, 0x19, 0x14, 0x17}, {0x19, 0x14, 0x17}},
        {65, 0x37, {61, 62, 63, 0x19, 0x14, 0x17}, {0x19, 0x14, 0x17}},
        {65, 0x38, {61, 62, 63, 0x19, 0x14, 0x17, 0x23}, {0x19, 0x14, 0x17}},
        // The large panel: one partition read, and the bus from firmware 1.80.
        {37, 0x17, {61, 0x19, 0x14, 0x17}, {0x19, 0x14, 0x17}},
        {37, 0x18, {61, 0x19, 0x14, 0x17, 0x23}, {0x19, 0x14, 0x17}},
        {81, 0x10, {0x1F}, {0x1F}},
    };
    for (const Case& c : cases) {
        LoopRig rig(c.model, c.firmware);
        rig.loop.start();
        // Stops at two answered cycles or at 1,100,000 ms, so a loop that never completes a cycle
        // fails instead of spinning.
        while (rig.listener.cycles < 2 && rig.clock.nowMs() < 1'100'000)
            rig.run(OnlineLoop::kTickMs);
        Codes expected = c.firstCycle;
        expected.insert(expected.end(), c.secondCycle.begin(), c.secondCycle.end());
        EXPECT_EQ(rig.requests.sentCodes(), expected) << int(c.model);
    }
}

// The large panel starts at once, sends the request after a reply at once
// and turns every 100 ms; the others wait 2 s after configuring, and a turn
// of 500 ms after each reply.
TEST(OnlineLoop, largePanel_startsWithoutPauseAndSendsOnTheReply) {
    // The large panel sends its first request at 100 ms and the next one with the reply; model 52
    // sends at 2000 ms and again 500 ms after the reply.
    const struct {
        catalog::ModelCode model;
        std::int64_t firstRequestMs;
        std::int64_t afterReplyMs;
    } cases[] = {{37, 100, 0}, {52, 2000, 500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.model));
        LoopRig rig(c.model, 0x18);
        rig.loop.start();
        // For model 37 this runs no tick, so the check shows that start itself sends nothing.
        rig.run(c.firstRequestMs - OnlineLoop::kTickMs, false);
        EXPECT_TRUE(rig.requests.sent.empty());
        rig.run(OnlineLoop::kTickMs, false);
        ASSERT_EQ(rig.requests.sentCodes(), Codes{61});
        rig.panel.answerNext();
        // With afterReplyMs 0 nothing runs; the large panel already sent 0x19 inside answerNext,
        // hence two requests sent.
        rig.run(c.afterReplyMs - (c.afterReplyMs > 0 ? OnlineLoop::kTickMs : 0), false);
        EXPECT_EQ(rig.requests.sent.size(), c.afterReplyMs > 0 ? 1u : 2u);
        rig.run(c.afterReplyMs > 0 ? OnlineLoop::kTickMs : 0, false);
        EXPECT_EQ(rig.requests.sentCodes(), (Codes{61, 0x19}));
    }
}

// A command queued while nothing is awaited leaves on the next turn: 100 ms
// after the last one on the large panel, 500 ms on the others.
TEST(OnlineLoop, largePanel_turnsEvery100Ms) {
    // After the first cycle, the queued command 0x1C leaves exactly one turn later and not a tick
    // sooner.
    for (const auto& [model, turnMs] : {std::pair<catalog::ModelCode, std::int64_t>{37, 100}, {52, 500}}) {
        SCOPED_TRACE(int(model));
        LoopRig rig(model, 0x18);
        rig.loop.start();
        while (rig.listener.cycles < 1) // the last reply turns the loop
            rig.run(OnlineLoop::kTickMs);
        rig.loop.queueCommand(clearAlarmsCommand());
        rig.run(turnMs - OnlineLoop::kTickMs, false);
        EXPECT_NE(rig.requests.sentCodes().back(), 0x1C);
        rig.run(OnlineLoop::kTickMs, false);
        EXPECT_EQ(rig.requests.sentCodes().back(), 0x1C);
    }
}

TEST(OnlineLoop, pollInterval_countsWholeSecondsFromTheCycleEnd) {
    struct Case {
        catalog::ModelCode model;
        link::LinkKind kind;
        std::int64_t quietMs;   // after the last reply of a cycle, before the next request
        std::size_t sentAtOnce; // when the next cycle starts
    };
    // LAN waits 5 s and a modem 3 s after a cycle's last reply, and model 81 waits 16 s; the large
    // panel then sends its three cycle requests within one span, because each answer sends the
    // next request at once.
    const Case cases[] = {
        {52, link::LinkKind::LanTcp, 5000, 1}, {52, link::LinkKind::Modem, 3000, 1},
        {37, link::LinkKind::LanTcp, 5000, 3}, // the cycle leaves reply by reply; no bus read due
        {37, link::LinkKind::Modem, 3000, 3},  {81, link::LinkKind::LanTcp, 16000, 1},
    };
    for (const Case& c : cases) {
        LoopRig rig(c.model, 0x20, c.kind);
        rig.loop.start();
        while (rig.listener.cycles < 1)
            rig.run(OnlineLoop::kTickMs);
        const std::size_t sent = rig.requests.sent.size();
        // Checks half a second before the due time, then the half second that reaches it.
        rig.run(c.quietMs - 500);
        EXPECT_EQ(rig.requests.sent.size(), sent) << int(c.model);
        rig.run(500);
        EXPECT_EQ(rig.requests.sent.size(), sent + c.sentAtOnce) << int(c.model);
    }
}

TEST(OnlineLoop, replyThenCommandThenPoll_oneATurn) {
    LoopRig rig(24);
    rig.loop.start();
    // A status reply already waits when the loop starts; nothing announced it.
    rig.requests.replies.push_back({20, link::Message(0x94).bytes()});
    // Queued before any turn, so the order checked is the waiting reply, then the command, then
    // the poll.
    rig.loop.queueCommand(clearAlarmsCommand());
    rig.run(2000, false); // the first turn: the reply
    EXPECT_TRUE(rig.requests.sent.empty());
    rig.run(500, false); // the command
    EXPECT_EQ(rig.requests.sentCodes(), Codes{0x1C});
    // onReplyQueued handles the answer here: the history entry appears without a tick, and model
    // 24 sends nothing on a reply.
    rig.panel.answerNext(); // handled at once
    EXPECT_EQ(rig.records.history, std::vector{db::HistoryEvent::TriggersCleared});
    EXPECT_EQ(rig.requests.sentCodes(), Codes{0x1C});
    // The partition read 61 follows one turn later.
    rig.run(500, false); // the poll
    EXPECT_EQ(rig.requests.sentCodes(), (Codes{0x1C, 61}));
}

TEST(OnlineLoop, armReply_recordsHistoryOnlyWhenAccepted) {
    struct Case {
        const char* name;
        std::function<void(LoopRig&)> answer;
        std::vector<db::HistoryEvent> history;
        int messages;
    };
    // Accepted arming records ArmedPartitionB; with zone 3 open the panel refuses, giving one
    // message and no history; a bare reply 22 with no payload records and shows nothing. In every
    // case commandAnswered gets 22, the value of the 0x16 sent.
    const Case cases[] = {
        {"accepted", [](LoopRig& rig) { rig.panel.answerNext(); }, {db::HistoryEvent::ArmedPartitionB}, 0},
        {"refusedWhileZone3IsOpen",
         [](LoopRig& rig) {
             // Bit index 2 is zone 3.
             rig.panel.live().openZones.set(2);
             rig.panel.answerNext();
         },
         {},
         1},
        // No acknowledgement byte at all: no panel answers so.
        {"emptyReply", [](LoopRig& rig) { rig.reply(22); }, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopRig rig(24);
        rig.loop.start();
        rig.loop.queueCommand(armCommand(ArmTarget::PartitionB, true, false));
        rig.run(2000, false);
        ASSERT_EQ(rig.requests.sentCodes(), Codes{0x16});
        c.answer(rig);
        EXPECT_EQ(rig.records.history, c.history);
        EXPECT_EQ(rig.listener.answered, Codes{22});
        EXPECT_EQ(static_cast<int>(rig.listener.messages.size()), c.messages);
    }
}

// An expander or wireless output of the large panel is answered by reply 30
// alone; any other reply ends the wait without giving the button back.
TEST(OnlineLoop, largePanelOutput_isAnsweredByItsOwnReplyOnly) {
    // On model 37, outputs 4 and 32 are answered only by reply 30, with codes 62 and 90; reply 23
    // to output 4 answers nothing yet still ends the wait. Output 1 on model 37 takes reply 25,
    // and output 12 on model 65 takes reply 23.
    const struct {
        catalog::ModelCode model;
        int output;
        std::uint8_t reply;
        Codes answered;
    } cases[] = {
        {37, 4, 30, {62}}, {37, 32, 30, {90}}, {37, 4, 23, {}}, {37, 1, 25, {59}}, {65, 12, 23, {70}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        LoopRig rig(c.model, 0x18);
        rig.loop.start();
        while (rig.listener.cycles < 1)
            rig.run(OnlineLoop::kTickMs);
        rig.loop.queueCommand(*pgmCommand(frameKindFor(c.model), c.model, 0x18, c.output));
        rig.run(500, false);
        rig.reply(c.reply);
        EXPECT_EQ(rig.listener.answered, c.answered);
        // pendingRequest is back to 0 whether or not the reply answered the command.
        EXPECT_EQ(rig.loop.pendingRequest(), 0);
    }
}

TEST(OnlineLoop, pageSwitch_stopsRequestsWithinOneTurnAndResumesAnIntervalLater) {
    LoopRig rig(24);
    rig.loop.start();
    rig.run(2600); // first partition reads answered
    // Hiding the page stops sending within one turn and clears the link's allowed flag.
    rig.loop.setOnlinePageShown(false);
    const std::size_t sent = rig.requests.sent.size();
    rig.run(30'000);
    EXPECT_EQ(rig.requests.sent.size(), sent);
    EXPECT_FALSE(rig.requests.allowed);

    rig.loop.setOnlinePageShown(true);
    // Showing the page again waits out a poll interval: nothing after 4.5 s, requests by 5.5 s.
    rig.run(4500);
    EXPECT_EQ(rig.requests.sent.size(), sent);
    rig.run(1000);
    EXPECT_GT(rig.requests.sent.size(), sent);
}

TEST(OnlineLoop, unansweredRequest_isGivenUpAfterTenSecondsOnlyWhereTheFrameDoes) {
    struct Case {
        catalog::ModelCode model;
        Codes sent;
    };
    // Models 52 and 37 give up an unanswered request after ten seconds and send it again, three
    // sends of 61 in the span; models 24 and 65 keep waiting on the first one.
    const Case cases[] = {{52, {61, 61, 61}}, {37, {61, 61, 61}}, {24, {61}}, {65, {61}}};
    for (const Case& c : cases) {
        LoopRig rig(c.model);
        rig.loop.start();
        // The 2000 ms start delay plus 25 s with the panel silent.
        rig.run(2000 + 25'000, false);
        EXPECT_EQ(rig.requests.sentCodes(), c.sent) << int(c.model);
    }
}

TEST(OnlineLoop, changedFirmware_isStoredAndRaisesTheRebuildFlagOnNovo) {
    struct Case {
        catalog::ModelCode model;
        bool stale;
    };
    for (const Case& c : {Case{65, true}, Case{24, false}}) {
        // The panel and the loop both start at 0x37, so the first 10 s of status replies store
        // nothing.
        LoopRig rig(c.model, 0x37);
        rig.loop.start();
        rig.run(10'000); // the status replies report 3.70, as the program knows it
        EXPECT_TRUE(rig.records.firmwares.empty()) << int(c.model);
        rig.upgradePanel(0x52);
        const auto statusReplies = std::ranges::count(rig.requests.sentCodes(), 0x17);
        rig.run(20'000);
        // At least two status requests follow the upgrade, yet the firmware is stored once, so a
        // repeated report stores nothing more.
        ASSERT_GE(std::ranges::count(rig.requests.sentCodes(), 0x17), statusReplies + 2)
            << "5.20 reported twice";
        EXPECT_EQ(rig.records.firmwares, std::vector<catalog::FirmwareByte>{0x52}) << int(c.model);
        EXPECT_EQ(rig.connected.firmware, 0x52);
        // Only model 65 marks its firmware pages stale; model 24 stores the firmware without doing
        // so.
        EXPECT_EQ(rig.connected.firmwarePagesStale, c.stale) << int(c.model);
    }
}

TEST(OnlineLoop, overriddenFirmware_decodesAsGivenWhateverThePanelReports) {
    LoopRig rig(65, 0x00);
    rig.upgradePanel(0x52); // what the panel reports
    // Set before start, the override replaces the connected firmware at start and outlasts the
    // 0x52 the panel keeps reporting.
    rig.loop.overrideFirmware(0x37);
    rig.loop.start();
    EXPECT_EQ(rig.connected.firmware, 0x37);
    rig.run(10'000);
    ASSERT_GE(std::ranges::count(rig.requests.sentCodes(), 0x17), 1);
    EXPECT_TRUE(rig.records.firmwares.empty());
    EXPECT_EQ(rig.connected.firmware, 0x37);
    EXPECT_FALSE(rig.loop.busPageVisible()); // 3.70: no bus devices
}

TEST(OnlineLoop, pollNow_startsTheNextCycleOnTheNextTurn) {
    LoopRig rig(24, 0x20);
    rig.loop.start();
    while (rig.listener.cycles < 1)
        rig.run(OnlineLoop::kTickMs);
    const std::size_t sent = rig.requests.sent.size();
    // pollNow skips the rest of the interval; the next turn sends 0x19, the first request of a
    // repeating cycle.
    rig.loop.pollNow();
    rig.run(500);
    ASSERT_EQ(rig.requests.sent.size(), sent + 1); // one poll interval would be 4 s
    EXPECT_EQ(rig.requests.sentCodes().back(), 0x19);
}

// Novo shows its bus from 3.80, the large panel from 1.80 ("1.75" has none).
TEST(OnlineLoop, firmwareUpgrade_showsTheBusPageAndReadsTheBus) {
    const struct {
        catalog::ModelCode model;
        catalog::FirmwareByte before, after;
    } cases[] = {{65, 0x37, 0x38}, {37, 0x17, 0x18}};
    // Before the upgrade no 0x23 goes out in 20 s; after it the bus page appears once within 10 s,
    // and a bus read follows within 8 s more.
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.model));
        LoopRig rig(c.model, c.before);
        rig.loop.start();
        rig.run(20'000);
        EXPECT_FALSE(rig.loop.busPageVisible());
        EXPECT_EQ(std::ranges::count(rig.requests.sentCodes(), 0x23), 0);
        rig.upgradePanel(c.after);
        const std::int64_t upgradedAt = rig.clock.nowMs();
        // Waits up to 10 s for the status reply that reports the new firmware.
        while (rig.listener.busPages < 1 && rig.clock.nowMs() < upgradedAt + 10'000)
            rig.run(OnlineLoop::kTickMs);
        EXPECT_TRUE(rig.loop.busPageVisible());
        EXPECT_EQ(rig.listener.busPages, 1);
        rig.run(8000);
        EXPECT_EQ(rig.requests.sentCodes().back(), 0x23);
    }
}

TEST(OnlineLoop, busScan_rereadsTheBusFiveTimes) {
    for (const auto& [model, firmware] :
         {std::pair<catalog::ModelCode, catalog::FirmwareByte>{65, 0x38}, {37, 0x18}}) {
        LoopRig rig(model, firmware);
        rig.loop.start();
        rig.run(10'000);
        // Exactly five more bus reads over 120 s, counted past those already sent.
        rig.loop.scheduleBusRereads();
        const auto before = std::ranges::count(rig.requests.sentCodes(), 0x23);
        rig.run(120'000);
        const auto rereads = std::ranges::count(rig.requests.sentCodes(), 0x23) - before;
        EXPECT_EQ(rereads, 5) << int(model);
    }
}

TEST(OnlineLoop, endings_hangUpOrLinkDrop_endMonitoringOnce) {
    // A hang-up goes through the link once and a dropped line needs none; both end monitoring
    // exactly once and stop the loop.
    for (const bool hangUp : {true, false}) {
        LoopRig rig(24);
        rig.loop.start();
        rig.run(3000);
        if (hangUp)
            rig.loop.requestHangUp();
        else
            rig.panel.dropLine();
        rig.run(2000);
        EXPECT_EQ(rig.requests.hangUps, hangUp ? 1 : 0);
        EXPECT_EQ(rig.listener.ends, 1);
        EXPECT_FALSE(rig.loop.running());
    }
}

TEST(OnlineLoop, downloadProgress_pollsOnTheFirmwarePageAndEndsAtHundred) {
    for (const catalog::ModelCode model : {52, 37}) {
        SCOPED_TRACE(int(model));
        LoopRig rig(model);
        // With the step at 100, the first progress reply already reads complete.
        rig.panel.live().downloadStep = 100; // done at the first progress request
        rig.loop.start();
        rig.run(5000);
        rig.loop.setFirmwarePageShown(true);
        // The page alone asks nothing while no download runs.
        const std::size_t sent = rig.requests.sent.size();
        // The firmware page alone sends nothing for 10 s while no download runs.
        rig.run(10'000);
        EXPECT_EQ(rig.requests.sent.size(), sent);
        rig.loop.queueCommand(firmwareDownloadCommand());
        rig.run(10'000);
        const Codes codes = rig.requests.sentCodes();
        // After the download command 0x24 comes one progress request 0x25; because it reports 100,
        // monitoring ends and no poll follows.
        EXPECT_EQ(Codes(codes.begin() + static_cast<std::ptrdiff_t>(sent), codes.end()), (Codes{0x24, 0x25}));
        EXPECT_EQ(rig.listener.ends, 1);
        // Exactly one message is shown by the end.
        EXPECT_EQ(rig.listener.messages.size(), 1u);
    }
}

} // namespace
} // namespace vxp::online
