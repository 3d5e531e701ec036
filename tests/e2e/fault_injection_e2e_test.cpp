// Downloads through a panel that loses, damages or delays replies: every run
// ends either complete with a byte-exact image or with "Não recebeu
// resposta"; never complete with a wrong byte.
#include "memory_expectations.h"
#include "panel_sim_process.h"
#include "vxp_process.h"

#include "link/transfer_plan.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>

namespace vxp::e2e {
namespace {

constexpr std::uint64_t kPanelSeed = 17;
// Runs that wait out reply time-outs side by side.
constexpr int kRunsAtOnce = 5;

struct Outcomes {
    int complete = 0;
    int noAnswer = 0;
    std::int64_t faults = 0; // replies the simulator lost or damaged
};

struct FaultyDownload {
    std::unique_ptr<VxpHome> home; // one each: runs side by side share no files
    std::unique_ptr<PanelSimProcess> sim;
    std::unique_ptr<VxpProcess> vxp;
    QString out;
};

// Downloads the whole configuration `runs` times, the simulator of run i
// started with faultOptions(i), and checks how each run ended.
Outcomes downloadThroughFaults(catalog::ModelCode model, int runs,
                               const std::function<QStringList(int)>& faultOptions, int replyTimeoutMs) {
    Outcomes outcomes;
    QByteArray expected(link::configurationImageSize(model), '\0');
    copyRanges(expected, randomMemory(kPanelSeed), link::wholeConfigurationPlan(model, 0).ranges);

    for (int first = 0; first < runs; first += kRunsAtOnce) {
        std::vector<FaultyDownload> batch;
        for (int run = first; run < std::min(runs, first + kRunsAtOnce); ++run) {
            FaultyDownload download;
            download.home = std::make_unique<VxpHome>();
            if (!download.home->isValid()) {
                ADD_FAILURE() << "no program folder for vxp";
                return outcomes;
            }
            download.sim = std::make_unique<PanelSimProcess>(QStringList{"--model", QString::number(model),
                                                                         "--random-memory",
                                                                         QString::number(kPanelSeed)} +
                                                             faultOptions(run));
            if (download.sim->port() == 0) {
                ADD_FAILURE() << download.sim->startError().toStdString();
                return outcomes;
            }
            download.out = download.home->filePath("configuration.bin");
            download.vxp = std::make_unique<VxpProcess>(
                *download.home, QStringList{"download", "--out", download.out, "--reply-timeout-ms",
                                            QString::number(replyTimeoutMs)} +
                                    connectionArguments(model, download.sim->port()));
            batch.push_back(std::move(download));
        }
        for (std::size_t i = 0; i < batch.size(); ++i) {
            const VxpResult result = batch[i].vxp->finish();
            const SimReport report = batch[i].sim->stop();
            outcomes.faults += report.counters.value("repliesDropped").toInteger() +
                               report.counters.value("repliesCorrupted").toInteger();
            const std::string run = "run " + std::to_string(first + static_cast<int>(i)) + ": " +
                                    result.standardError.toStdString();
            EXPECT_TRUE(result.finished) << run;
            EXPECT_TRUE(report.exitedCleanly) << run;
            if (result.exitCode == 0) {
                ++outcomes.complete;
                EXPECT_EQ(firstDifference(expected, fileContents(batch[i].out)), "") << run;
            } else {
                ++outcomes.noAnswer;
                EXPECT_EQ(result.exitCode, 1) << run;
                EXPECT_TRUE(result.standardError.contains("Não recebeu resposta")) << run;
            }
        }
    }
    std::cout << "complete: " << outcomes.complete << ", no answer: " << outcomes.noAnswer
              << ", replies lost or damaged: " << outcomes.faults << std::endl;
    return outcomes;
}

TEST(FaultInjection, lostAndDamagedReplies_endExactOrWithNoAnswer) {
    // Run i loses replies, damages them, or both, each run with its own seed.
    const auto faults = [](int run) {
        const QStringList seed{"--seed", QString::number(run + 1)};
        switch (run % 3) {
        case 0:
            return QStringList{"--drop", "5"} + seed;
        case 1:
            return QStringList{"--corrupt", "5"} + seed;
        default:
            return QStringList{"--drop", "5", "--corrupt", "5"} + seed;
        }
    };
    const Outcomes outcomes = downloadThroughFaults(65, 20, faults, 300);
    RecordProperty("complete", outcomes.complete);
    RecordProperty("noAnswer", outcomes.noAnswer);
    EXPECT_GT(outcomes.faults, 0);
    // Retries carry most runs through: at least one ends with the whole image, byte for byte.
    EXPECT_GT(outcomes.complete, 0);
}

TEST(FaultInjection, repliesLaterThanTheTimeOut_neverFillTheNextBlock) {
    // Every reply comes after its request was sent again: the first copy
    // answers the block, the second arrives while the next block waits and
    // carries the previous block's bytes.
    const auto late = [](int) { return QStringList{"--rtt-ms", "250"}; };
    const Outcomes outcomes = downloadThroughFaults(24, 1, late, 100);
    RecordProperty("complete", outcomes.complete);
    RecordProperty("noAnswer", outcomes.noAnswer);
    EXPECT_EQ(outcomes.complete, 1) << "a late reply still answers its block";
}

} // namespace
} // namespace vxp::e2e
