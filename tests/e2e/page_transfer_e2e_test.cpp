// Transfers of one editor page (and model 24's whole plan) move exactly the
// entries the page lists: the expected entries are written out here, not
// taken from the plan code, so the plan itself is checked end to end.
#include "memory_expectations.h"
#include "panel_sim_process.h"
#include "vxp_process.h"

#include "catalog/model_catalog.h"
#include "link/transfer_plan.h"

#include <QFile>

#include <gtest/gtest.h>

namespace vxp::e2e {
namespace {

using link::AddressRange;

constexpr std::uint64_t kPanelSeed = 3;
constexpr std::uint64_t kImageSeed = 5;

struct PageCase {
    const char* name;
    catalog::ModelCode model;
    catalog::FirmwareByte firmware;
    int tab;
    // Ranges are inclusive. For model24_zones: 120 + 8 + 1 + 1 + 1 = 131, which equals bytes. For
    // model65fw50_zones: 128 + 8 + 1 + 1 + 1 + 16 + 8 = 163.
    std::vector<AddressRange> addresses; // as the simulator reports them: merged
    int plainBlocks;                     // reads, or writes with 0x13
    int eventCodeBlocks;                 // reads, or writes with 0x1A
    // For the event codes, the range 5888-6142 covers 255 addresses, but bytes is 256. The entries
    // 5888-6077 (190 bytes) and 6077-6142 (66 bytes) each count address 6077.
    int bytes;                           // consecutive page entries share one address
};

// On TCP a page entry is at most 190 bytes; the event codes 5888-6142 are
// the two entries 5888-6077 and 6077-6142.
const PageCase kCases[] = {
    {"model24_whole", 24, 0, 0, {{0, 239}, {256, 375}, {512, 700}, {5888, 6142}}, 4, 2, 804},
    {"model24_zones", 24, 0, 4, {{256, 375}, {527, 534}, {554, 554}, {563, 563}, {676, 676}}, 5, 0, 131},
    {"model24_eventCodes", 24, 0, 12, {{5888, 6142}}, 0, 2, 256},
    {"model65fw50_zones",
     65,
     0x50,
     4,
     {{256, 383}, {527, 534}, {554, 554}, {563, 563}, {676, 676}, {8928, 8943}, {8948, 8955}},
     7,
     0,
     163},
    {"model65fw50_eventCodes", 65, 0x50, 12, {{5888, 6142}}, 0, 2, 256},
};

class PageTransfer : public testing::TestWithParam<PageCase> {
  protected:
    // Keeps the uploaded image next to the vxp result and the simulator's report, so each test can
    // compare the panel memory against exactly what was sent.
    struct UploadRun {
        QByteArray image;
        VxpResult run;
        SimReport report;
    };

    // The image of kImageSeed uploaded with the given read-back option.
    UploadRun upload(const char* verification) const {
        const PageCase& c = GetParam();
        UploadRun result;
        // The random bytes are cut to the model's configuration image size, so the upload file has
        // exactly the length of a whole image.
        result.image = randomMemory(kImageSeed).first(link::configurationImageSize(c.model));
        VxpHome home;
        const QString in = home.filePath("page.bin");
        QFile file(in);
        EXPECT_TRUE(home.isValid() && file.open(QIODevice::WriteOnly) &&
                    file.write(result.image) == result.image.size());
        file.close();
        // The simulator starts from the kPanelSeed memory. That makes the bytes outside the page
        // differ from the uploaded image, so a stray write would show up.
        PanelSimProcess sim(simOptions());
        EXPECT_NE(sim.port(), 0) << sim.startError().toStdString();
        result.run = runVxp(home, vxpArguments("upload", "--in", in, sim.port()) + QStringList{verification});
        // stop() is what returns the counters and the final memory, so it must run before anything
        // is checked.
        result.report = sim.stop();
        return result;
    }
    QStringList simOptions() const {
        const PageCase& c = GetParam();
        return {"--model",         QString::number(c.model),   "--firmware", QString::number(c.firmware),
                "--random-memory", QString::number(kPanelSeed)};
    }
    // Every transfer names the page with --tab and the file with the given option (--in or --out),
    // then adds the model's connection options together with its firmware.
    QStringList vxpArguments(const char* direction, const char* fileOption, const QString& file,
                             quint16 port) const {
        const PageCase& c = GetParam();
        return QStringList{direction, "--tab", QString::number(c.tab), fileOption, file} +
               connectionArguments(c.model, port, c.firmware);
    }
};

TEST_P(PageTransfer, download_readsExactlyThePageEntriesAndFillsOnlyThem) {
    const PageCase& c = GetParam();
    VxpHome home;
    ASSERT_TRUE(home.isValid());
    PanelSimProcess sim(simOptions());
    ASSERT_NE(sim.port(), 0) << sim.startError().toStdString();

    const QString out = home.filePath("page.bin");
    const VxpResult run = runVxp(home, vxpArguments("download", "--out", out, sim.port()));
    const SimReport report = sim.stop();

    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.contains("Recepção concluída")) << run.standardError.toStdString();
    EXPECT_TRUE(report.exitedCleanly);
    EXPECT_EQ(rangesOf(report.counters, "read"), c.addresses);
    // A download counts each block, plain or event-code, as one 0x12 read request, so the expected
    // count is the sum of both.
    EXPECT_EQ(requestsOf(report.counters, "0x12"), c.plainBlocks + c.eventCodeBlocks);
    EXPECT_EQ(report.counters.value("bytesRead").toInteger(), c.bytes);
    EXPECT_EQ(rangesOf(report.counters, "written"), std::vector<AddressRange>{});
    // A page download fills only the page's ranges. The expected file is a zeroed image with the
    // panel's bytes copied in at those ranges alone.
    QByteArray expected(link::configurationImageSize(c.model), '\0');
    copyRanges(expected, randomMemory(kPanelSeed), c.addresses);
    EXPECT_EQ(firstDifference(expected, fileContents(out)), "");
}

TEST_P(PageTransfer, upload_writesExactlyThePageEntriesWithTheirCommands) {
    const PageCase& c = GetParam();
    // "--no-verify" turns off the read-back, so the check below can require that nothing was read.
    const auto [image, run, report] = upload("--no-verify");

    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.contains("Transmissão concluída")) << run.standardError.toStdString();
    EXPECT_TRUE(report.exitedCleanly);
    EXPECT_EQ(rangesOf(report.counters, "written"), c.addresses);
    EXPECT_EQ(requestsOf(report.counters, "0x13"), c.plainBlocks);
    EXPECT_EQ(requestsOf(report.counters, "0x1A"), c.eventCodeBlocks);
    EXPECT_EQ(report.counters.value("bytesWritten").toInteger(), c.bytes);
    EXPECT_EQ(rangesOf(report.counters, "read"), std::vector<AddressRange>{});
    // After the upload, the panel should hold its own seeded memory everywhere except the page
    // ranges, which now hold the image's bytes.
    QByteArray expected = randomMemory(kPanelSeed);
    copyRanges(expected, image, c.addresses);
    EXPECT_EQ(firstDifference(expected, report.memory), "");
}

TEST_P(PageTransfer, verifiedUpload_readsBackExactlyThePageEntriesItWrote) {
    const PageCase& c = GetParam();
    const auto [image, run, report] = upload("--verify");

    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.contains("Transmissão concluída")) << run.standardError.toStdString();
    EXPECT_EQ(rangesOf(report.counters, "written"), c.addresses);
    // With --verify, the read-back covers the same ranges, block count and byte count that a plain
    // download of the page would.
    EXPECT_EQ(rangesOf(report.counters, "read"), c.addresses);
    EXPECT_EQ(requestsOf(report.counters, "0x12"), c.plainBlocks + c.eventCodeBlocks);
    EXPECT_EQ(report.counters.value("bytesRead").toInteger(), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Pages, PageTransfer, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PageCase>& info) {
                             // The case name becomes the test's name suffix, so a failure points
                             // straight at its model and page.
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace vxp::e2e
