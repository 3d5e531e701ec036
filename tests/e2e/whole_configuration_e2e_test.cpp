// Whole-configuration download and upload of every model against the
// simulator, over loopback TCP, through the vxp program.
#include "memory_expectations.h"
#include "panel_sim_process.h"
#include "vxp_process.h"

#include "catalog/model_catalog.h"
#include "link/transfer_plan.h"

#include <QFile>

#include <gtest/gtest.h>

#include <optional>

namespace vxp::e2e {
namespace {

using catalog::ModelCode;
using link::AddressRange;

// The test builds the simulator's starting memory by passing the same seed to randomMemory as to
// --random-memory. The panel starts from seed 7 and the uploaded image comes from seed 11.
constexpr std::uint64_t kPanelSeed = 7;
constexpr std::uint64_t kImageSeed = 11;
// The large panel keeps its user count at 3866 (low) and 3867 (high); a
// stored 4095 means every one of the 4096 user records is transferred.
constexpr int kUserCountAddress = 3866;
constexpr int kWholeUserTable = 4095;

// Reads the count as a little-endian 16-bit value: bytes 0xFF, 0x0F give 4095. The casts to
// uint8_t keep a byte of 0x80 or more from sign-extending into the result.
int storedUserCount(const QByteArray& image) {
    return static_cast<std::uint8_t>(image[kUserCountAddress]) |
           static_cast<std::uint8_t>(image[kUserCountAddress + 1]) << 8;
}

std::string modelName(const testing::TestParamInfo<ModelCode>& info) {
    return "model" + std::to_string(info.param);
}

class WholeDownload : public testing::TestWithParam<ModelCode> {};

TEST_P(WholeDownload, randomPanel_fileEqualsPanelMemoryOnThePlanAndZeroElsewhere) {
    const ModelCode model = GetParam();
    const QByteArray memory = randomMemory(kPanelSeed);
    // The expected image below assumes the whole user table is transferred, which needs a stored
    // count of at least 4095. A seed giving less would stop the test here, not fail it later.
    if (catalog::isLargePanel(model)) {
        ASSERT_GE(storedUserCount(memory), kWholeUserTable)
            << "the seed must give a panel whose user table moves whole";
    }
    VxpHome home;
    ASSERT_TRUE(home.isValid());
    PanelSimProcess sim({"--model", QString::number(model), "--random-memory", QString::number(kPanelSeed)});
    ASSERT_NE(sim.port(), 0) << sim.startError().toStdString();

    const QString out = home.filePath("configuration.bin");
    const VxpResult run =
        runVxp(home, QStringList{"download", "--out", out} + connectionArguments(model, sim.port()));
    const SimReport report = sim.stop();

    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.contains("Recepção concluída")) << run.standardError.toStdString();
    EXPECT_TRUE(report.exitedCleanly);
    // Every byte outside the plan is expected to be zero in the file. The read counters must equal
    // the plan with its ranges merged.
    const link::TransferPlan plan = link::wholeConfigurationPlan(model, 0).ranges;
    QByteArray expected(link::configurationImageSize(model), '\0');
    copyRanges(expected, memory, plan);
    EXPECT_EQ(firstDifference(expected, fileContents(out)), "");
    EXPECT_EQ(rangesOf(report.counters, "read"), merged(plan));
}

INSTANTIATE_TEST_SUITE_P(EveryModel, WholeDownload,
                         testing::ValuesIn(catalog::knownModels().begin(), catalog::knownModels().end()),
                         modelName);

struct UploadCase {
    ModelCode model;
    // Written into the image's user-count bytes before the upload. Only large panels use it.
    int storedUserCount = kWholeUserTable;  // large panel only
    // The span left out of what is expected to be written. Only the added model 37 case sets it.
    std::optional<AddressRange> passedOver; // part of the plan the walk jumps over
};

std::vector<UploadCase> uploadCases() {
    std::vector<UploadCase> cases;
    for (const ModelCode model : catalog::knownModels())
        cases.push_back({model, kWholeUserTable, std::nullopt});
    // Three users (stored 2): after the table's first block (8960-9148) the
    // walk continues at 29440.
    cases.push_back({37, 2, AddressRange{9149, 29439}});
    return cases;
}

std::string uploadCaseName(const testing::TestParamInfo<UploadCase>& info) {
    // The added case is named model37_users3 (stored 2, plus one). The plain cases are named
    // model24 and so on.
    return "model" + std::to_string(info.param.model) +
           (info.param.passedOver ? "_users" + std::to_string(info.param.storedUserCount + 1) : "");
}

class WholeUpload : public testing::TestWithParam<UploadCase> {};

TEST_P(WholeUpload, randomImage_panelTakesItOnThePlanExceptTheSkippedRange) {
    const UploadCase& c = GetParam();
    const QByteArray before = randomMemory(kPanelSeed);
    // The image is cut to the model's configuration size. For large panels the stored user count
    // is then overwritten, so each case chooses how much of the user table the upload walks.
    QByteArray image = randomMemory(kImageSeed).first(link::configurationImageSize(c.model));
    if (catalog::isLargePanel(c.model)) {
        image[kUserCountAddress] = static_cast<char>(c.storedUserCount & 0xFF);
        image[kUserCountAddress + 1] = static_cast<char>(c.storedUserCount >> 8);
    }
    VxpHome home;
    ASSERT_TRUE(home.isValid());
    const QString in = home.filePath("configuration.bin");
    {
        QFile file(in);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(image) == image.size());
    }
    PanelSimProcess sim(
        {"--model", QString::number(c.model), "--random-memory", QString::number(kPanelSeed)});
    ASSERT_NE(sim.port(), 0) << sim.startError().toStdString();

    const VxpResult run =
        runVxp(home, QStringList{"upload", "--in", in} + connectionArguments(c.model, sim.port()));
    const SimReport report = sim.stop();

    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.contains("Transmissão concluída")) << run.standardError.toStdString();
    EXPECT_TRUE(report.exitedCleanly);
    const link::WholeConfigurationPlan plan = link::wholeConfigurationPlan(c.model, 0);
    std::vector<AddressRange> written = plan.ranges;
    // skippedOnUpload is a 1-based index into plan.ranges, with zero meaning none. That one range
    // is not expected to be written.
    if (plan.skippedOnUpload > 0) written.erase(written.begin() + plan.skippedOnUpload - 1);
    // With a passed-over span, the expected ranges lose that span through without. Otherwise the
    // ranges are merged so they can be compared with the written counters.
    written = c.passedOver ? without(written, *c.passedOver) : merged(written);
    // Outside the written ranges, the panel must keep exactly the memory it started with.
    QByteArray expected = before;
    copyRanges(expected, image, written);
    EXPECT_EQ(firstDifference(expected, report.memory), "");
    EXPECT_EQ(rangesOf(report.counters, "written"), written);
    // The event-code area (5888-6142, two blocks on TCP) closes every plan
    // but the communicator's and goes with the event-code write.
    EXPECT_EQ(requestsOf(report.counters, "0x1A"), catalog::isCommunicator(c.model) ? 0 : 2);
}

INSTANTIATE_TEST_SUITE_P(EveryModel, WholeUpload, testing::ValuesIn(uploadCases()), uploadCaseName);

} // namespace
} // namespace vxp::e2e
