// The simulated panel's live state as the program sees it: commands go
// through PanelBehaviour, and its status replies are read back with the
// program's own status decoders.
#include "panel_behaviour.h"
#include "panelsim_options.h"

#include "online/communicator_decoder.h"
#include "online/general_status_decoder.h"
#include "online/panel_reply_decoders.h"
#include "online/trouble_decoder.h"

#include "../online/reply_fixture.h"

#include <QTemporaryFile>

#include <algorithm>

#include <gtest/gtest.h>

namespace vxp::sim {
namespace {

using online::Flag;
using online::FrameKind;
using online::setNumbers;

using Request = std::vector<int>; // command code, then its bytes

// Frames a request the way the panel reads it: a length byte holding the number of values, then
// the command code and its bytes. So {0x17} becomes 0x01 0x17 and {0x16, 2} becomes 0x02 0x16
// 0x02, and each value is cut to its low byte.
QByteArray request(const Request& values) {
    QByteArray bytes(1, static_cast<char>(values.size()));
    for (int value : values)
        bytes.append(static_cast<char>(value));
    return bytes;
}

// Parses a live-state script. A parse error is recorded as a test failure with its message, and
// std::get then throws because the variant holds the error.
LiveState scripted(const char* script) {
    auto parsed = parseLiveScript(QString::fromUtf8(script));
    if (const auto* error = std::get_if<QString>(&parsed)) ADD_FAILURE() << error->toStdString();
    return std::get<LiveState>(parsed);
}

// Pairs one PanelBehaviour with the frame kind the program's decoders use for the same model, so
// every reply is decoded exactly as the program would decode it. The password and the
// kAuthConnected answer are fixed; only model, firmware and live state vary.
struct Panel {
    explicit Panel(catalog::ModelCode model, catalog::FirmwareByte firmware = 0x15, LiveState live = {})
        : frame(online::frameKindFor(model)),
          behaviour(PanelConfig{{model, firmware}, QStringLiteral("123456"), kAuthConnected, std::move(live)},
                    memory, counters) {}

    // The reply payload to a request (command code first, then its bytes).
    QByteArray send(const Request& message) {
        const PanelAnswer answer = behaviour.answer(request(message));
        // A missing reply is recorded as a failure but still returns an empty payload, so a table
        // row keeps running and reports its own mismatches.
        if (!answer.reply) {
            ADD_FAILURE() << "no reply";
            return {};
        }
        // Every reply echoes the request's command code with the top bit set, so 0x17 is answered
        // as 0x97.
        EXPECT_EQ(answer.reply->command(), message.front() | 0x80);
        return answer.reply->payload();
    }
    // Copies the payload into kept and returns a view of that copy. The view stays valid only
    // until the next call to bytes, so each ReplyBytes must be decoded before another one is made.
    online::ReplyBytes bytes(const QByteArray& payload) {
        kept = payload;
        return {reinterpret_cast<const std::uint8_t*>(kept.constData()),
                static_cast<std::size_t>(kept.size())};
    }
    // Sends 0x17 and decodes the general status with this model's frame. Each call is a fresh
    // request, so it reflects every command sent before it.
    online::GeneralStatus status() { return online::decodeGeneralStatus(frame, bytes(send({0x17}))); }

    FrameKind frame;
    // memory and counters are declared before behaviour because behaviour is built with references
    // to them, and members are initialised in declaration order.
    PanelMemory memory;
    SimCounters counters;
    PanelBehaviour behaviour;
    QByteArray kept;
};

// For each model, status starts with no partition armed, one 0x16 command arms the listed
// partitions, and repeating the command clears them again. The arm value differs per model, as the
// row comments note.
TEST(LiveState, armThroughTheBehaviour_showsArmedInTheNextDecodedStatus) {
    const struct {
        catalog::ModelCode model;
        int armValue;
        std::vector<int> armed;
    } cases[] = {
        {24, 2, {2}},       // target partition B
        {8, 0, {1, 2}},     // target A and B
        {65, 0x21, {1, 2}}, // A, and stay B
        {37, 0x80, {8}},    // partition H
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.model));
        Panel panel(c.model);
        // The expected value takes its size from the decoded flags, so the check requires only
        // that every flag is Clear, whatever number of partitions the model has.
        EXPECT_EQ(panel.status().partitionsArmed,
                  online::Flags(panel.status().partitionsArmed.size(), Flag::Clear));
        const QByteArray ack = panel.send({0x16, c.armValue});
        EXPECT_EQ(online::decodeArmReply(panel.bytes(ack)).refused, Flag::Clear);
        EXPECT_EQ(setNumbers(panel.status().partitionsArmed), c.armed);

        panel.send({0x16, c.armValue}); // the same target again disarms
        EXPECT_TRUE(setNumbers(panel.status().partitionsArmed).empty());
    }
}

// Zones 3 and 9 are scripted open, so arming is refused and nothing becomes armed. After both
// zones are bypassed, the arm command is accepted.
TEST(LiveState, openZone_refusesArmingUntilBypassed) {
    Panel panel(24, 0x15, scripted("open = 3, 9"));
    EXPECT_EQ(setNumbers(panel.status().zonesOpen), (std::vector<int>{3, 9}));
    EXPECT_EQ(online::decodeArmReply(panel.bytes(panel.send({0x16, 0}))).refused, Flag::Set);
    EXPECT_TRUE(setNumbers(panel.status().partitionsArmed).empty());

    // The bypass bitmap puts zone n at byte (n-1)/8, bit (n-1)%8. Zone 3 is bit 2 of byte 0 (0x04)
    // and zone 9 is bit 0 of byte 1 (0x01).
    panel.send({0x1B, 0x04, 0x01, 0, 0, 0, 0}); // zones 3 and 9
    // Reading the bypass list back with 0x1D confirms the panel stored both zones before the arm
    // retry.
    const auto bypassed = online::decodeBypassedZones(panel.frame, panel.bytes(panel.send({0x1D})));
    EXPECT_EQ(setNumbers(bypassed.zones), (std::vector<int>{3, 9}));
    EXPECT_EQ(online::decodeArmReply(panel.bytes(panel.send({0x16, 1}))).refused, Flag::Clear);
    EXPECT_EQ(setNumbers(panel.status().partitionsArmed), (std::vector<int>{1}));
}

// Each row sets a model, a firmware byte and a live script, sends its commands, then runs a check
// that sends its own read. The function pointer lets every row decode with whichever decoder fits
// its reply.
TEST(LiveState, commands_changeWhatTheDecodersRead) {
    const struct {
        const char* name;
        catalog::ModelCode model;
        catalog::FirmwareByte firmware;
        const char* script;
        std::vector<Request> commands;
        void (*check)(Panel&);
    } cases[] = {
        {"clear zone memory",
         65,
         0x15,
         "violated = 2, 64",
         {{0x1C}},
         [](Panel& p) { EXPECT_TRUE(setNumbers(p.status().zonesViolated).empty()); }},
        {"siren off, PGM 2 over",
         24,
         0x15,
         "siren = on",
         {{0x19, 64}, {0x19, 128}},
         [](Panel& p) {
             // Function status is read with 0x19 and value 16, the same command the row's changes
             // used with other values.
             const auto status = online::decodeFunctionStatus(p.frame, 24, p.bytes(p.send({0x19, 16})));
             EXPECT_EQ(status.siren, Flag::Clear);
             EXPECT_EQ(setNumbers(status.pgm), (std::vector<int>{2}));
         }},
        {"PGM 1 of model 8",
         8,
         0x15,
         "",
         {{0x19, 96}},
         [](Panel& p) {
             const auto status = online::decodeFunctionStatus(p.frame, 8, p.bytes(p.send({0x19, 16})));
             EXPECT_EQ(setNumbers(status.pgm), (std::vector<int>{1}));
         }},
        {"PGM 12 by mask before firmware 1.50",
         65,
         0x14,
         "",
         {{0x1E, 0x00, 0x01}},
         [](Panel& p) { EXPECT_EQ(setNumbers(p.status().pgmOutputs, 4), (std::vector<int>{12})); }},
        {"PGM 12 by number from firmware 1.50",
         65,
         0x15,
         "pgm = 19",
         {{0x1E, 12, 0}},
         [](Panel& p) {
             // The scripted PGM 19 stays on beside 12, so setting one output by number leaves the
             // others as they were. In the row before, firmware byte 0x14 sets the same PGM 12
             // through a bit mask instead.
             EXPECT_EQ(setNumbers(p.status().pgmOutputs, 4), (std::vector<int>{12, 19}));
         }},
        {"expander PGM of the large panel",
         37,
         0x18,
         "",
         {{0x1E, 16, 0}},
         [](Panel& p) { EXPECT_EQ(setNumbers(p.status().pgmOutputs), (std::vector<int>{16})); }},
        {"clock",
         24,
         0x15,
         "",
         {{0x18, 0x23, 0x12, 0x31, 0x23, 0x59, 0x30, 0x00}},
         [](Panel& p) {
             // Comparing the command bytes with the expectation, they hold year, month, day, hour
             // and minute as two-digit values written in hex digits: 0x23 for 2023, 0x12 for
             // December, 0x31 for the 31st. The final two bytes show in neither date nor time.
             const auto status = p.status();
             EXPECT_EQ(status.panelDate, (online::PanelDate{31, 12, 2023}));
             EXPECT_EQ(status.panelTime, (online::PanelTime{23, 59}));
         }},
        {"bus scan finds a receiver",
         65,
         0x38,
         "keypads = 1, 2\nscan-receivers = 3",
         {{0x22}},
         [](Panel& p) {
             // The row sends the 0x22 scan first, then this read uses 0x23 to get the keypads and
             // receivers.
             const auto devices = online::decodeBusDevices(p.frame, p.bytes(p.send({0x23})));
             EXPECT_EQ(setNumbers(devices.keypads), (std::vector<int>{1, 2}));
             EXPECT_EQ(setNumbers(devices.receivers), (std::vector<int>{3}));
         }},
        {"firmware download",
         52,
         0x30,
         "download-step = 40",
         {{0x24}, {0x25}},
         [](Panel& p) {
             // The row's commands have already sent 0x24 and one 0x25. With a step of 40, the
             // check's first poll reads 80 percent and the next poll reports Completed.
             auto progress = online::decodeDownloadProgress(p.bytes(p.send({0x25})));
             EXPECT_EQ(progress.percent, 80);
             progress = online::decodeDownloadProgress(p.bytes(p.send({0x25})));
             EXPECT_EQ(progress.outcome, online::DownloadOutcome::Completed);
         }},
        {"failing firmware download",
         52,
         0x30,
         "download = 90\ndownload-result = fail",
         {{0x25}},
         [](Panel& p) {
             // With download-result = fail, the poll reports Failed rather than Completed.
             EXPECT_EQ(online::decodeDownloadProgress(p.bytes(p.send({0x25}))).outcome,
                       online::DownloadOutcome::Failed);
         }},
        {"communicator output and line switch",
         81,
         0x15,
         "gsm = 55\nline = absent",
         {{0x1E, 1}, {0x1D, 1}},
         [](Panel& p) {
             // Model 81's 0x1F reply reflects the output and line-switch commands sent before it,
             // along with the scripted signal level and the absent line.
             const auto status = online::decodeCommunicatorStatus(p.bytes(p.send({0x1F})));
             EXPECT_EQ(status.pgmLamp, Flag::Set);
             EXPECT_EQ(status.lineSwitchLamp, Flag::Set);
             EXPECT_EQ(status.linePresent, Flag::Clear);
             EXPECT_EQ(status.gsmLevelPercent, 55);
         }},
    };
    // A fresh Panel per row keeps one row's commands from leaking into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Panel panel(c.model, c.firmware, scripted(c.script));
        for (const auto& command : c.commands)
            panel.send(command);
        c.check(panel);
    }
}

// The same script goes to four models. Each row lists only the troubles that model's frame can
// carry, in decoding order, and the list must be marked complete.
TEST(LiveState, scriptedTroubles_decodeAsTheModelsFrameReadsThem) {
    using enum online::TroubleKind;
    const struct {
        catalog::ModelCode model;
        std::vector<online::Trouble> troubles;
    } cases[] = {
        {8,
         {{System, 0},
          {System, 32},
          {SensorLowBattery, 11},
          {SensorLowBattery, 24},
          {ZoneTamper, 11},
          {ZoneShortCircuit, 2}}},
        {24,
         {{System, 0},
          {System, 32},
          {SensorLowBattery, 24},
          {ZoneTamper, 11},
          {ZoneShortCircuit, 2}}},                                                  // no flag for battery 11
        {52, {{System, 0}, {System, 32}, {ZoneTamper, 11}, {ZoneShortCircuit, 2}}}, // zone 9 has no flag
        {65,
         {{System, 0},
          {System, 32},
          {SensorLowBattery, 24},
          {ZoneTamper, 9},
          {ZoneTamper, 11},
          {ZoneShortCircuit, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.model));
        Panel panel(c.model, 0x15,
                    scripted("troubles = 0, 32\nlow-battery = 11, 24\ntamper = 9, 11\nshort = 2"));
        const auto list = online::decodeTroubles(panel.frame, c.model, panel.bytes(panel.send({0x14})));
        EXPECT_TRUE(list.complete);
        EXPECT_EQ(list.troubles, c.troubles);
    }
}

// The large panel's replies, byte by byte as its frame reads them: status
// (80 bytes), troubles (117), bus devices (4) and the 32-byte bypass bitmap.
TEST(LiveState, largePanel_repliesCarryTheLiveStateWhereItsFrameReadsIt) {
    using Set = std::vector<std::pair<int, std::uint8_t>>;
    // Each row scripts model 37, sends its commands, reads one reply and checks its exact length.
    // Open and violated zone bytes alternate: zones 8k+1 to 8k+8 are open at byte 3+2k and
    // violated at byte 4+2k, with each zone at bit (n-1)%8. So zone 256 open is bit 7 of byte 65,
    // expander PGM 16 is bit 7 of byte 78 after PGM 3 at bit 2 of byte 77, and bypassed zone 250
    // is bit 1 of byte 31.
    const struct {
        const char* name;
        const char* script;
        std::vector<Request> commands;
        Request read;
        int length;
        Set bytes; // every other byte from `checkedFrom` on is zero
        int checkedFrom;
        // clang-format off
    } cases[] = {
        {"status", "open = 1, 128, 250\nviolated = 200\narmed = H\nexpander-pgm = 3", {}, {0x17}, 80,
         // zone 1 open, 128 open (byte 3 + 2*15), 200 violated (4 + 2*24), 250 open (3 + 2*31), PGM 3
         {{2, 0x80}, {3, 0x01}, {33, 0x80}, {52, 0x80}, {65, 0x02}, {77, 0x04}}, 2},
        {"zone 256 and expander PGM 16", "open = 256", {{0x1E, 16, 0}}, {0x17}, 80, {{65, 0x80}, {78, 0x80}}, 2},
        {"troubles", "troubles = 0, 48, 55\nlow-battery = 64, 65, 200\ntamper = 1, 112, 113\nshort = 224, 225", {},
         {0x14}, 117,
         {{0, 0x01}, {6, 0x81}, {7, 0x01}, {23, 0x80}, {25, 0x01}, {38, 0x80}, {67, 0x80}}, 0},
        {"bus: the board's receiver alone", "keypads = \ncpu-receiver = on", {}, {0x23}, 4, {{2, 0x40}}, 0},
        {"bus: every kind",
         "keypads = 1, 4\nreceivers = 1, 5, 8\npgm-expanders = 2\nzone-expanders = 1, 5, 7, 8, 12", {}, {0x23}, 4,
         {{0, 0x19}, {1, 0x12}, {2, 0xA5}, {3, 0x11}}, 0},
        {"bypass of zone 250 read back", "", {{0x1B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                               0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x02}},
         {0x1D}, 32, {{31, 0x02}}, 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Panel panel(37, 0x18, scripted(c.script));
        for (const auto& command : c.commands)
            panel.send(command);
        const QByteArray reply = panel.send(c.read);
        ASSERT_EQ(reply.size(), c.length);
        // Status rows start at byte 2 because bytes 0 and 1 carry the model and firmware; the
        // other reads are checked from byte 0.
        for (int i = c.checkedFrom; i < reply.size(); ++i) {
            // Finds the row's expected value for byte i, or end() when that byte must be zero.
            const auto set = std::ranges::find(c.bytes, i, &std::pair<int, std::uint8_t>::first);
            // Bytes 68 to 76 of the status reply hold voltages and the panel clock, which no
            // script sets, so they are skipped.
            if (c.read == Request{0x17} && i >= 68 && i <= 76) continue; // voltages and clock
            EXPECT_EQ(static_cast<std::uint8_t>(reply[i]), set == c.bytes.end() ? 0 : set->second)
                << "byte " << i;
        }
    }
}

// Each bad script yields a QString naming the 1-based line, with comment lines counted, and the
// key or value that was refused. Descending ranges, partitions past H and out-of-range numbers are
// all refused.
TEST(LiveState, script_refusesWhatItCannotUse) {
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"open 3", "line 1: key = value expected"},
        {"# note\ncolour = red", "line 2: unknown key colour"},
        {"open = 0", "line 1: bad value for open: 0"},
        {"open = 5-3", "line 1: bad value for open: 5-3"},
        {"armed = A, I", "line 1: bad value for armed: A, I"},
        {"siren = maybe", "line 1: bad value for siren: maybe"},
        {"pgm = 20", "line 1: bad value for pgm: 20"},
        {"troubles = 56", "line 1: bad value for troubles: 56"},
        {"zone-expanders = 13", "line 1: bad value for zone-expanders: 13"},
    };
    for (const auto& c : cases) {
        const auto parsed = parseLiveScript(QString::fromUtf8(c.script));
        ASSERT_TRUE(std::holds_alternative<QString>(parsed)) << c.script;
        EXPECT_EQ(std::get<QString>(parsed), QString::fromUtf8(c.error));
    }
}

// The first file fails on its second line, and the option parser's message ends with the script's
// error. The second file parses: the trailing # comment is ignored, B sets bit 1 of
// armedPartitions, and "1, 40-41" opens three zones.
TEST(LiveState, liveOption_startsThePanelFromTheScript) {
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write("armed = B   # partition B\nzones open: 1\n");
    file.close();
    auto refused = parsePanelSimOptions({"vxp-panelsim", "--live", file.fileName()});
    ASSERT_TRUE(std::holds_alternative<QString>(refused));
    EXPECT_TRUE(std::get<QString>(refused).endsWith("line 2: key = value expected"));

    ASSERT_TRUE(file.open());
    // Truncates the file so the second script keeps no bytes of the first.
    file.resize(0);
    file.write("armed = B   # partition B\nopen: 1, 40-41\n");
    file.close();
    const auto parsed = parsePanelSimOptions({"vxp-panelsim", "--live", file.fileName()});
    ASSERT_TRUE(std::holds_alternative<PanelSimOptions>(parsed)) << std::get<QString>(parsed).toStdString();
    const LiveState& live = std::get<PanelSimOptions>(parsed).panel.live;
    EXPECT_EQ(live.armedPartitions, 0x02);
    EXPECT_EQ(live.openZones.count(), 3u);
    // openZones is indexed from zero, so zones 40 and 41 are bits 39 and 40.
    EXPECT_TRUE(live.openZones[39] && live.openZones[40]);

    // A file that cannot be read also yields an error string instead of options.
    EXPECT_TRUE(
        std::holds_alternative<QString>(parsePanelSimOptions({"vxp-panelsim", "--live", "/no/such/file"})));
}

} // namespace
} // namespace vxp::sim
