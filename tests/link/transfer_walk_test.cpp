/*
 * Tests TransferWalk, which turns a transfer setup and its target images into one read or write
 * request at a time. The WalkPanel helper plays each request against an in-memory panel, hands the
 * answer back through takeReadReply or takeWriteReply, and calls next until the walk is done. The
 * panel's log of served requests is then compared with the blocks the plan calls for, and the
 * images with the panel's memory. Other tests drive the walk by hand to check which replies it
 * accepts, when it refuses to start, and that it never reaches past an image's end.
 */
#include "link/transfer_walk.h"

#include "in_memory_panel.h"

#include "link/frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace vxp::link {
namespace {

using catalog::FirmwareByte;
using catalog::ModelCode;
using Kind = TransferRequest::Kind;

using Exchange = sim::ServedRequest;

// Hands the walk's requests to the in-memory panel and its answers back to
// the walk. The serial framing carries them: it takes the longest blocks.
class WalkPanel {
  public:
    explicit WalkPanel(ModelCode model) : panel_(LinkKind::SerialCable, model) {}

    // Stores the user count as two bytes, low byte first, at address 3866 of the panel's memory;
    // 4095, for example, goes in as FF then 0F.
    void setUserCountRecord(int stored) {
        const char record[] = {static_cast<char>(stored & 0xFF), static_cast<char>(stored >> 8)};
        panel_.memory().write(3866, QByteArray(record, 2));
    }
    // Zeroes count bytes from address, to plant an all-zero block in the panel.
    void clear(std::uint32_t address, int count) { panel_.memory().write(address, QByteArray(count, '\0')); }

    // Runs the walk to its end (or its refusal).
    void run(TransferWalk& walk) {
        // The guard caps the run at 100000 exchanges, so a walk that never finishes fails the test
        // instead of hanging.
        for (int guard = 0; guard < 100000 && !walk.done(); ++guard) {
            const TransferRequest& request = walk.request();
            // A refused request ends the run early, skipping the done check; it carries no message
            // to send.
            if (request.kind == Kind::Refused) return;
            // Byte 1 of the request is taken as the command and the bytes from 2 on as its data;
            // panelFrame builds the frame from these alone.
            const auto command = static_cast<std::uint8_t>(request.message[1]);
            panel_.write(panelFrame(Message(command, request.message.mid(2))));
            const std::optional<Message> reply = panel_.takeAnswer();
            // A fatal assertion here returns only from run, so the calling test goes on and still
            // reports its own mismatches.
            ASSERT_TRUE(reply.has_value()) << "the panel refused " << request.message.toHex().constData();
            // The reply goes to the taker that matches the request kind; a walk that rejects it
            // fails the run.
            const bool taken = request.kind == Kind::Read ? walk.takeReadReply(reply->bytes())
                                                          : walk.takeWriteReply(reply->bytes());
            ASSERT_TRUE(taken);
            // Only next moves the walk to the following block; taking a reply alone does not, as
            // the tests further down show.
            walk.next();
        }
        ASSERT_TRUE(walk.done());
    }

    const std::vector<Exchange>& log() const { return panel_.served(); }
    // Read requests appear in the log with code 0x12.
    std::vector<Exchange> reads() const { return withCode(0x12); }
    std::vector<Exchange> withCode(std::uint8_t code) const {
        std::vector<Exchange> picked;
        std::copy_if(log().begin(), log().end(), std::back_inserter(picked),
                     [code](const Exchange& e) { return e.code == code; });
        return picked;
    }
    // Reads the panel's own byte at an address, to compare with what landed in an image.
    std::uint8_t at(std::uint32_t address) const {
        return static_cast<std::uint8_t>(panel_.memory().bytes()[address]);
    }

  private:
    sim::InMemoryPanel panel_;
};

// Holds the four target images, zero-filled: the configuration image is sized for the model, names
// and devices are 100000 bytes unless given, and second names are 1000 bytes. pointers hands the
// walk their addresses, so the walk fills or reads these very arrays.
struct Images {
    explicit Images(ModelCode model, qsizetype names = 100000, qsizetype devices = 100000)
        : configuration(configurationImageSize(model), '\0'), names(names, '\0'), secondNames(1000, '\0'),
          devices(devices, '\0') {}
    TransferImages pointers() { return {&configuration, &names, &secondNames, &devices}; }
    QByteArray configuration, names, secondNames, devices;
};

// Builds a setup in TransferSetup's brace order: action, tab, model, firmware, tcp flag, and
// whether a zero block ends the transfer. The whole-configuration tests use tab 0.
TransferSetup setupFor(TransferAction action, ModelCode model, bool tcp, int tab = 0,
                       FirmwareByte firmware = 0, bool stopAtZeroBlock = false) {
    return {action, tab, model, firmware, tcp, stopAtZeroBlock};
}

// Over TCP, reads take at most 189 bytes and never overlap. Range 0-239 is read as 189 bytes at 0
// and 51 at 189, and the event codes 5888-6142 as 189 plus 66.
TEST(TransferWalk, model24WholeDownloadOverTcp_readsTheBlocksOfThePlan) {
    WalkPanel panel(24);
    Images images(24);
    TransferWalk walk(setupFor(TransferAction::DownloadConfiguration, 24, true), images.pointers());
    panel.run(walk);
    const std::vector<Exchange> expected{{0x12, 0, 189},   {0x12, 189, 51},   {0x12, 256, 120},
                                         {0x12, 512, 189}, {0x12, 5888, 189}, {0x12, 6077, 66}};
    EXPECT_EQ(panel.log(), expected);
    EXPECT_EQ(walk.bytesDone(), walk.totalBytes());
}

// Serial reads take 32 bytes and start over at each range's first address, so only a range's last
// block is short. Range 0-239 ends with 16 bytes at 224, 256-375 with 24 at 352, 512-700 with 29
// at 672, and 5888-6142 with 31 at 6112.
TEST(TransferWalk, model24WholeDownloadOverModem_usesBlocksOf32CutAtRangeEnds) {
    WalkPanel panel(24);
    Images images(24);
    TransferWalk walk(setupFor(TransferAction::DownloadConfiguration, 24, false), images.pointers());
    panel.run(walk);
    const std::vector<Exchange> rangeEnds{
        {0x12, 224, 16}, {0x12, 352, 24}, {0x12, 672, 29}, {0x12, 6112, 31}};
    std::vector<Exchange> shortBlocks;
    std::copy_if(panel.log().begin(), panel.log().end(), std::back_inserter(shortBlocks),
                 [](const Exchange& e) { return e.count != 32; });
    EXPECT_EQ(shortBlocks, rangeEnds);
    // The third range, 512-700, must appear as this exact run of blocks somewhere in the log.
    const std::vector<Exchange> third{{0x12, 512, 32}, {0x12, 544, 32}, {0x12, 576, 32},
                                      {0x12, 608, 32}, {0x12, 640, 32}, {0x12, 672, 29}};
    EXPECT_TRUE(std::search(panel.log().begin(), panel.log().end(), third.begin(), third.end()) !=
                panel.log().end());
}

// Every address of every range is read once per range that holds it (two
// ranges may share addresses), lands at its address in the image, and the
// image is zero elsewhere.
TEST(TransferWalk, wholeDownloadOfEveryModel_readsEachPlanAddressOncePerRange) {
    for (ModelCode model : catalog::knownModels()) {
        for (FirmwareByte firmware : {0x00, 0x50}) {
            for (bool tcp : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << "model " << int(model) << " fw " << int(firmware) << " tcp " << tcp);
                WalkPanel panel(model);
                // A stored 4095 makes the large panel walk its whole user table, so every plan
                // address is read.
                panel.setUserCountRecord(4095); // the whole user table
                Images images(model);
                // Filling with 0x5A first shows that addresses no range reads come out zero rather
                // than keeping old content.
                images.configuration.fill('\x5A');
                TransferWalk walk(setupFor(TransferAction::DownloadConfiguration, model, tcp, 0, firmware),
                                  images.pointers());
                panel.run(walk);

                const TransferPlan ranges = wholeConfigurationPlan(model, firmware).ranges;
                std::vector<int> expectedReads(images.configuration.size()),
                    reads(images.configuration.size());
                // Counts how often the plan covers each address; addresses in overlapping ranges,
                // such as model 52's 8949-8959, count twice.
                for (const AddressRange& r : ranges)
                    for (std::uint32_t a = r.first; a <= r.last; ++a)
                        ++expectedReads[a];
                // Counts how often each address was actually read, from the served read requests.
                for (const Exchange& e : panel.reads())
                    for (int i = 0; i < e.count; ++i)
                        ++reads[e.address + i];
                EXPECT_EQ(reads, expectedReads);
                for (qsizetype a = 0; a < images.configuration.size(); ++a) {
                    // Addresses that were read must hold the panel's byte; all others must be
                    // zero.
                    const auto expected = expectedReads[a] ? panel.at(a) : 0;
                    ASSERT_EQ(static_cast<std::uint8_t>(images.configuration[a]), expected)
                        << "address " << a;
                }
                // bytesDone reaching totalBytes shows that the progress figures agree with what
                // was transferred.
                EXPECT_EQ(walk.bytesDone(), walk.totalBytes());
            }
        }
    }
}

// Each check pairs a panel address with the image that should hold it, and offsets gives where in
// that image. Model 49's names image starts at 1792, so 2048 lands at 256 and 1819 at 27. Model
// 37's devices start at 134849, putting 232086 at 97237, and its second names start at 254241,
// putting 254704 at 463. Events stay at their own addresses in the configuration image.
TEST(TransferWalk, namedDownloads_storeAtTheImageOffsets) {
    const struct {
        ModelCode model;
        TransferAction action;
        std::vector<std::pair<std::uint32_t, QByteArray Images::*>> checks; // panel address -> image
        std::vector<qsizetype> offsets;
        const char* status;
    } cases[]{
        {49,
         TransferAction::DownloadNames,
         {{2048, &Images::names}, {1792, &Images::names}, {1819, &Images::names}},
         {256, 0, 27},
         "Recebendo mensagens"},
        {24, TransferAction::DownloadNames, {{5134, &Images::names}}, {3086}, "Recebendo mensagens"},
        {37,
         TransferAction::DownloadNames,
         {{48384, &Images::names}, {254704, &Images::secondNames}},
         {0, 463},
         "Recebendo mensagens"},
        {65,
         TransferAction::DownloadDevices,
         {{5376, &Images::devices}, {5886, &Images::devices}},
         {0, 510},
         "Recebendo dispositivos"},
        {37,
         TransferAction::DownloadDevices,
         {{232086, &Images::devices}},
         {97237},
         "Recebendo dispositivos"},
        {24,
         TransferAction::DownloadEvents,
         {{1021, &Images::configuration}, {8191, &Images::configuration}},
         {1021, 8191},
         "Recebendo eventos"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status + std::string(" model ") + std::to_string(c.model));
        WalkPanel panel(c.model);
        Images images(c.model);
        TransferWalk walk(setupFor(c.action, c.model, true), images.pointers());
        // The status text already follows the action before any exchange.
        EXPECT_EQ(walk.statusText(), QString::fromUtf8(c.status));
        panel.run(walk);
        for (std::size_t i = 0; i < c.checks.size(); ++i) {
            const QByteArray& image = images.*(c.checks[i].second);
            EXPECT_EQ(static_cast<std::uint8_t>(image[c.offsets[i]]), panel.at(c.checks[i].first));
        }
    }
}

// The events download reads the one-byte event pointer at 1021 before the events themselves, which
// over serial start with a 32-byte block at 6144.
TEST(TransferWalk, eventsDownload_startsWithTheOneBytePointer) {
    WalkPanel panel(24);
    Images images(24);
    TransferWalk walk(setupFor(TransferAction::DownloadEvents, 24, false), images.pointers());
    panel.run(walk);
    ASSERT_GE(panel.log().size(), 2u);
    EXPECT_EQ(panel.log()[0], (Exchange{0x12, 1021, 1}));
    EXPECT_EQ(panel.log()[1], (Exchange{0x12, 6144, 32}));
}

// Over TCP, model 52's names end with a single 43-byte read at 8645 that reaches 8687, past the
// range 8645-8677. Over serial, model 65 reads exactly that range as 32 plus 1 bytes.
TEST(TransferWalk, namesDownloadOfExtendedBusPanels_readsExtensionOneLonger) {
    const struct {
        ModelCode model;
        bool tcp;
        std::vector<Exchange> tail;
    } cases[]{
        {52, true, {{0x12, 8645, 43}}},
        {65, false, {{0x12, 8645, 32}, {0x12, 8677, 1}}},
    };
    for (const auto& c : cases) {
        WalkPanel panel(c.model);
        Images images(c.model);
        TransferWalk walk(setupFor(TransferAction::DownloadNames, c.model, c.tcp), images.pointers());
        panel.run(walk);
        ASSERT_GE(panel.log().size(), c.tail.size());
        EXPECT_TRUE(std::equal(c.tail.rbegin(), c.tail.rend(), panel.log().rbegin())) << int(c.model);
        // Address 8687 lands at names offset 8687 minus 2048. Multiplying by the tcp flag expects
        // zero there over serial, where that address is never read.
        EXPECT_EQ(static_cast<std::uint8_t>(images.names[8645 + 42 - 2048]), panel.at(8645 + 42) * c.tcp);
    }
}

// Uploading the event codes page uses only code 0x1A, in entries that share their boundary
// addresses: 32-byte entries over serial, and 190 plus 66 over TCP, for both models.
TEST(TransferWalk, eventCodesPageUpload_usesOnlyEventCodeWrites) {
    const struct {
        bool tcp;
        std::vector<std::pair<std::uint32_t, int>> writes;
    } cases[]{
        {false,
         {{5888, 32},
          {5919, 32},
          {5950, 32},
          {5981, 32},
          {6012, 32},
          {6043, 32},
          {6074, 32},
          {6105, 32},
          {6136, 7}}},
        {true, {{5888, 190}, {6077, 66}}},
    };
    for (ModelCode model : {24, 37}) {
        for (const auto& c : cases) {
            WalkPanel panel(model);
            Images images(model);
            // A non-zero fill keeps the image from being all zero; an all-zero first block can get
            // a configuration upload refused, as a later test shows.
            images.configuration.fill('\x11');
            TransferWalk walk(setupFor(TransferAction::UploadConfiguration, model, c.tcp, 12),
                              images.pointers());
            panel.run(walk);
            std::vector<Exchange> expected;
            for (auto [address, count] : c.writes)
                expected.push_back({0x1A, address, count});
            EXPECT_EQ(panel.log(), expected) << int(model);
            EXPECT_EQ(walk.bytesDone(), walk.totalBytes());
        }
    }
}

// Whole uploads over serial never write 1776-1781, the plan's read-only range, while model 30
// still writes its range 1792-1793. Event codes go out with 0x1A and everything else with 0x13.
TEST(TransferWalk, wholeUpload_passesOverTheReadOnlyRangeAndEndsWithEventCodes) {
    for (ModelCode model : {30, 37, 52}) {
        WalkPanel panel(model);
        Images images(model);
        images.configuration.fill('\x22');
        TransferWalk walk(setupFor(TransferAction::UploadConfiguration, model, false), images.pointers());
        EXPECT_EQ(walk.statusText(), QStringLiteral("Transmitindo configurações"));
        panel.run(walk);
        // 9500 counters cover model 52's whole image; the bound in the loop below drops model 37's
        // higher addresses.
        std::vector<int> written(9500);
        for (const Exchange& e : panel.log())
            for (int i = 0; i < e.count && e.address + i < written.size(); ++i)
                ++written[e.address + i];
        for (std::uint32_t a = 1776; a <= 1781; ++a)
            EXPECT_EQ(written[a], 0) << int(model) << " " << a;
        if (model == 30) {
            EXPECT_TRUE(written[1792] && written[1793]);
        }
        for (const Exchange& e : panel.log())
            EXPECT_EQ(e.code, e.address >= 5888 && e.address <= 6142 ? 0x1A : 0x13)
                << int(model) << " " << e.address;
        EXPECT_EQ(walk.bytesDone(), walk.totalBytes()) << int(model);
    }
}

// With the user count record holding 2, the walk reports three users. After the first block of the
// user table at 8960, it jumps straight to 29440 instead of covering the rest of 8960-29439. That
// first block is 189 bytes for TCP tab 0 downloads and 190 for TCP tab 5 transfers.
TEST(TransferWalk, largePanelWithThreeUsers_jumpsOverTheRestOfTheUserTable) {
    const struct {
        TransferAction action;
        int tab;
        bool tcp;
        Exchange firstUserBlock;
    } cases[]{
        {TransferAction::DownloadConfiguration, 0, false, {0x12, 8960, 32}},
        {TransferAction::DownloadConfiguration, 0, true, {0x12, 8960, 189}},
        {TransferAction::DownloadConfiguration, 5, false, {0x12, 8960, 32}},
        {TransferAction::DownloadConfiguration, 5, true, {0x12, 8960, 190}},
        {TransferAction::UploadConfiguration, 0, false, {0x13, 8960, 32}},
        {TransferAction::UploadConfiguration, 5, true, {0x13, 8960, 190}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "action " << int(c.action) << " tab " << c.tab << " tcp " << c.tcp);
        WalkPanel panel(37);
        panel.setUserCountRecord(2);
        Images images(37);
        images.configuration.fill('\x33');
        // The image holds the same record as the panel, 2 stored low byte first, so the upload
        // cases see that count too.
        images.configuration[3866] = 2;
        images.configuration[3867] = 0;
        TransferWalk walk(setupFor(c.action, 37, c.tcp, c.tab), images.pointers());
        panel.run(walk);
        EXPECT_EQ(walk.userCount(), 3);
        auto first = std::find(panel.log().begin(), panel.log().end(), c.firstUserBlock);
        ASSERT_NE(first, panel.log().end());
        ASSERT_NE(first + 1, panel.log().end());
        // The block right after the first user block must start at 29440, the start of the next
        // range.
        EXPECT_EQ((first + 1)->address, 29440u);
        EXPECT_EQ(walk.bytesDone(), walk.totalBytes());
    }
}

// With zero-filled images, a configuration upload whose block at address 0 is all zero is refused
// before any exchange: model 24, model 65 on tab 5 and model 81. Model 37, and tab 7 of model 24,
// still start with a write. A refused request carries an empty message.
TEST(TransferWalk, configurationUploadWithZeroBlockAtAddressZero_isRefused) {
    const struct {
        ModelCode model;
        int tab;
        Kind first;
    } cases[]{
        {24, 0, Kind::Refused}, {65, 5, Kind::Refused}, {81, 0, Kind::Refused},
        {37, 0, Kind::Write},   {24, 7, Kind::Write},
    };
    for (const auto& c : cases) {
        Images images(c.model);
        TransferWalk walk(setupFor(TransferAction::UploadConfiguration, c.model, false, c.tab),
                          images.pointers());
        EXPECT_EQ(walk.request().kind, c.first) << int(c.model) << " tab " << c.tab;
        EXPECT_EQ(walk.request().kind == Kind::Refused, walk.request().message.isEmpty());
    }
    Images images(24);
    // One non-zero byte at 31, the last address of the first 32-byte block, is enough to let the
    // upload start.
    images.configuration[31] = 1;
    TransferWalk walk(setupFor(TransferAction::UploadConfiguration, 24, false), images.pointers());
    EXPECT_EQ(walk.request().kind, Kind::Write);
}

// The second block of the device memory is all zero.
TEST(TransferWalk, devicesTransfer_stopsAtAZeroBlockOnlyWhenTheSettingSaysSo) {
    // With the setting on, the walk stops at the all-zero second block, after two requests. With
    // it off, it covers all 511 device addresses, 5376-5886, in 16 serial blocks.
    const struct {
        TransferAction action;
        bool stop;
        std::size_t requests;
    } cases[]{
        {TransferAction::DownloadDevices, true, 2},
        {TransferAction::DownloadDevices, false, 16},
        {TransferAction::UploadDevices, true, 2},
        {TransferAction::UploadDevices, false, 16},
    };
    for (const auto& c : cases) {
        WalkPanel panel(24);
        panel.clear(5376 + 32, 32);
        // A 511-byte devices image matches the device range, and its bytes 32-63 are zero to
        // mirror the block cleared in the panel.
        Images images(24, 100000, 511);
        for (qsizetype i = 0; i < images.devices.size(); ++i)
            images.devices[i] = (i >= 32 && i < 64) ? 0 : 1;
        TransferWalk walk(setupFor(c.action, 24, false, 0, 0, c.stop), images.pointers());
        panel.run(walk);
        EXPECT_EQ(panel.log().size(), c.requests) << int(c.action) << " " << c.stop;
    }
}

// A read reply is a length byte, the code 0x92 and the data; the length counts the bytes after it.
// Short data, a short length, another code or an empty reply is refused and leaves the walk at
// address 0. The accepted reply, 0x22 long, carries one byte more than asked; only 32 bytes land,
// and image byte 32 stays zero.
TEST(TransferWalk, readReply_isRefusedUnlessItCarriesTheWholeBlock) {
    Images images(24);
    TransferWalk walk(setupFor(TransferAction::DownloadConfiguration, 24, false), images.pointers());
    const QByteArray data(32, '\x44');
    const struct {
        const char* name;
        QByteArray reply;
    } refused[]{
        {"short", QByteArray("\x20\x92", 2) + data.left(31)},
        {"length byte short", QByteArray("\x1f\x92", 2) + data},
        {"wrong code", QByteArray("\x21\x93", 2) + data},
        {"empty", QByteArray()},
    };
    for (const auto& r : refused) {
        EXPECT_FALSE(walk.takeReadReply(r.reply)) << r.name;
        EXPECT_EQ(walk.request().address, 0u) << r.name;
    }
    // A write reply is refused while a read is pending.
    EXPECT_FALSE(walk.takeWriteReply(QByteArray("\x01\x93", 2)));
    EXPECT_TRUE(walk.takeReadReply(QByteArray("\x22\x92", 2) + data + '\x55'));
    EXPECT_EQ(images.configuration.left(33), data + '\0');
    EXPECT_EQ(walk.bytesDone(), 32u);
    walk.next();
    EXPECT_EQ(walk.request().address, 32u);
}

// After one accepted reply, the walk reports answered and refuses any further reply, even one with
// other data. The image, the progress and the address stay as they were until next moves the walk
// to address 32.
TEST(TransferWalk, secondReplyToOneBlock_isRefusedUntilTheWalkMovesOn) {
    struct Case {
        const char* name;
        TransferAction action;
        QByteArray reply;
    };
    const QByteArray first(32, '\x44');
    const Case cases[] = {
        {"read", TransferAction::DownloadConfiguration, QByteArray("\x21\x92", 2) + first},
        {"write", TransferAction::UploadConfiguration, QByteArray("\x01\x93", 2)},
    };
    for (const Case& c : cases) {
        Images images(24);
        images.configuration.fill('\x01');
        TransferWalk walk(setupFor(c.action, 24, false), images.pointers());
        const auto take = [&](const QByteArray& reply) {
            return c.action == TransferAction::DownloadConfiguration ? walk.takeReadReply(reply)
                                                                     : walk.takeWriteReply(reply);
        };
        EXPECT_FALSE(walk.answered()) << c.name;
        ASSERT_TRUE(take(c.reply)) << c.name;
        EXPECT_TRUE(walk.answered()) << c.name;
        const QByteArray other = c.reply.left(2) + QByteArray(c.reply.size() - 2, '\x77');
        EXPECT_FALSE(take(other)) << c.name;
        if (c.action == TransferAction::DownloadConfiguration) {
            EXPECT_EQ(images.configuration.left(32), first) << c.name;
        }
        EXPECT_EQ(walk.bytesDone(), 32u) << c.name;
        EXPECT_EQ(walk.request().address, 0u) << c.name;
        walk.next();
        EXPECT_FALSE(walk.answered()) << c.name;
        EXPECT_EQ(walk.request().address, 32u) << c.name;
        EXPECT_EQ(walk.bytesDone(), 32u) << c.name;
    }
}

// The pending configuration write is answered only by 0x93; a reply with 0x9A, or a read reply, is
// refused.
TEST(TransferWalk, writeReply_mustAnswerThePendingWrite) {
    Images images(24);
    images.configuration.fill('\x01');
    TransferWalk walk(setupFor(TransferAction::UploadConfiguration, 24, false), images.pointers());
    EXPECT_FALSE(walk.takeWriteReply(QByteArray("\x01\x9a", 2)));
    EXPECT_FALSE(walk.takeReadReply(QByteArray("\x01\x92", 2)));
    EXPECT_TRUE(walk.takeWriteReply(QByteArray("\x01\x93", 2)));
    walk.next();
    EXPECT_EQ(walk.request().address, 32u);
}

// The image is cut to 9470 bytes while the plan runs to 9489. The highest block written is cut to
// 9 bytes at 9461, ending at the image end, and nothing beyond it is sent.
TEST(TransferWalk, model52Upload_cutsTheBlockAtTheImageEndAndSkipsWhatLiesBeyond) {
    WalkPanel panel(52);
    Images images(52);
    images.configuration = QByteArray(9470, '\x66');
    TransferWalk walk(setupFor(TransferAction::UploadConfiguration, 52, false), images.pointers());
    panel.run(walk);
    const auto last =
        std::max_element(panel.log().begin(), panel.log().end(), [](const Exchange& a, const Exchange& b) {
            return a.address + a.count < b.address + b.count;
        });
    EXPECT_EQ(*last, (Exchange{0x13, 9461, 9}));
}

// Whatever the sizes of the images, nothing lands or is taken past their end.
TEST(TransferWalk, anyImageSize_isNeverWrittenOrReadPastItsEnd) {
    // Sizes run from empty to larger than the small models' configuration. Each image must keep
    // its size and the zero that QByteArray keeps just past its end.
    const TransferAction actions[]{TransferAction::DownloadConfiguration, TransferAction::DownloadNames,
                                   TransferAction::DownloadEvents,        TransferAction::DownloadDevices,
                                   TransferAction::UploadConfiguration,   TransferAction::UploadNames,
                                   TransferAction::UploadDevices};
    for (ModelCode model : {24, 37, 49, 52, 65, 81}) {
        for (TransferAction action : actions) {
            for (qsizetype size : {0, 1, 100, 3000, 9300}) {
                SCOPED_TRACE(testing::Message()
                             << "model " << int(model) << " action " << int(action) << " size " << size);
                WalkPanel panel(model);
                QByteArray configuration(size, '\x01'), names(size, '\x01'), second(size, '\x01'),
                    devices(size, '\x01');
                TransferWalk walk(setupFor(action, model, true), {&configuration, &names, &second, &devices});
                panel.run(walk);
                for (const QByteArray* image : {&configuration, &names, &second, &devices}) {
                    EXPECT_EQ(image->size(), size);
                    EXPECT_EQ(image->constData()[size], '\0');
                }
                // A refused walk sent nothing. Otherwise each write's data must fit inside the
                // image it came from; reads are skipped.
                if (walk.request().kind == Kind::Refused) continue;
                for (const Exchange& e : panel.log()) {
                    if (e.code == 0x12) continue;
                    // A write's image offset is its address minus the image's base. For names this
                    // is the second names base or the names base, for devices the first device
                    // address, and otherwise zero for the configuration.
                    const std::uint32_t base =
                        action == TransferAction::UploadNames
                            ? (e.address >= kSecondNamesBase ? kSecondNamesBase : namesImageBase(model))
                        : action == TransferAction::UploadDevices
                            ? wholeConfigurationPlan(model, 0).named.devices->first
                            : 0;
                    EXPECT_LE(e.address - base + e.count, std::uint32_t(size)) << e.address;
                }
            }
        }
    }
}

} // namespace
} // namespace vxp::link
