// Transfers through vxp against a simulated panel that answers as no honest
// panel does (vxp-panelsim --hostile, --auth-reply 0): each run ends complete
// with exactly the panel's bytes, or fails with its status line and exit 1,
// and the connection log stays small. Never a success with a hole.
#include "memory_expectations.h"
#include "panel_sim_process.h"
#include "vxp_process.h"

#include "link/connection_log.h"
#include "link/transfer_plan.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vxp::e2e {
namespace {

// The panel and the uploaded image come from different seeds, so a comparison can tell which of
// the two reached each address. The short reply time-out keeps the failing runs' waits brief.
constexpr catalog::ModelCode kModel = 24;
constexpr std::uint64_t kPanelSeed = 23;
constexpr std::uint64_t kImageSeed = 29;
constexpr int kReplyTimeoutMs = 300;

// One hostile case: its direction, the simulator options that make the panel misbehave, whether
// vxp should finish, and the status text it should end on.
struct HostileRun {
    const char* name;
    bool upload;
    QStringList simOptions;
    // When true, the run must exit 0 and leave exactly the expected bytes. When false, it must
    // exit 1 and no bytes are compared.
    bool completes;
    const char* status; // the last status line's text
};

const HostileRun kRuns[] = {
    {"duplicateReadReplies", false, {"--hostile", "duplicate"}, true, "Recepção concluída"},
    {"duplicateAcknowledgements", true, {"--hostile", "duplicate"}, true, "Transmissão concluída"},
    {"lateCopiesOfReadReplies", false, {"--hostile", "late-copy"}, false, "Recebido resposta inesperada"},
    {"lateCopiesOfAcknowledgements", true, {"--hostile", "late-copy"}, false, "Recebido resposta inesperada"},
    {"relayFramesForReads", false, {"--hostile", "relay-frames"}, false, "Não recebeu resposta"},
    {"randomTrickleForWrites", true, {"--hostile", "trickle"}, false, "Não recebeu resposta"},
    {"passwordReplyCodeZero", false, {"--auth-reply", "0"}, false, "Não recebeu resposta"},
};

// The heap objects behind the unique_ptrs keep their addresses while the vector moves its Running
// entries. run points into kRuns, which lives for the whole program.
struct Running {
    const HostileRun* run;
    std::unique_ptr<VxpHome> home;
    std::unique_ptr<PanelSimProcess> sim;
    std::unique_ptr<VxpProcess> vxp;
};

// Returns a path only when exactly one COM_*.TXT file exists. With none or with several it returns
// empty, and the ASSERT_FALSE below then fails the test.
QString connectionLogIn(const VxpHome& home) {
    const QStringList logs = QDir(home.path()).entryList({QStringLiteral("COM_*.TXT")}, QDir::Files);
    return logs.size() == 1 ? home.filePath(logs.front()) : QString();
}

TEST(HostilePanel, everyRunEndsExactOrFailsCleanly) {
    const QByteArray panelMemory = randomMemory(kPanelSeed);
    const QByteArray image = randomMemory(kImageSeed).first(link::configurationImageSize(kModel));
    const link::WholeConfigurationPlan plan = link::wholeConfigurationPlan(kModel, 0);
    // The expected download is a zeroed image with only the plan's ranges taken from the panel, so
    // any read that wanders outside the plan shows as a difference.
    QByteArray downloaded(image.size(), '\0');
    copyRanges(downloaded, panelMemory, plan.ranges);
    std::vector<link::AddressRange> written = plan.ranges;
    // This drops the range at position skippedOnUpload, counted from 1, because upload leaves that
    // range on the panel untouched. Zero drops nothing.
    if (plan.skippedOnUpload > 0) written.erase(written.begin() + plan.skippedOnUpload - 1);
    // The expected panel after an upload is its own seeded memory with the written ranges replaced
    // by the image's bytes.
    QByteArray uploaded = panelMemory;
    copyRanges(uploaded, image, written);

    // Side by side: the failing runs wait out their time-outs together.
    std::vector<Running> runs;
    for (const HostileRun& run : kRuns) {
        Running r{&run, std::make_unique<VxpHome>(), nullptr, nullptr};
        ASSERT_TRUE(r.home->isValid());
        // Starting the simulator with the same seed as randomMemory(kPanelSeed) is what lets the
        // expectations above predict its memory.
        r.sim = std::make_unique<PanelSimProcess>(
            QStringList{"--model", QString::number(kModel), "--random-memory", QString::number(kPanelSeed)} +
            run.simOptions);
        ASSERT_NE(r.sim->port(), 0) << r.sim->startError().toStdString();
        const QString file = r.home->filePath("configuration.bin");
        if (run.upload) {
            QFile in(file);
            // The upload file has to exist before vxp starts, because vxp reads it as its input.
            ASSERT_TRUE(in.open(QIODevice::WriteOnly) && in.write(image) == image.size());
        }
        r.vxp = std::make_unique<VxpProcess>(
            *r.home, QStringList{run.upload ? "upload" : "download", run.upload ? "--in" : "--out", file,
                                 "--log", "--reply-timeout-ms", QString::number(kReplyTimeoutMs)} +
                         connectionArguments(kModel, r.sim->port()));
        runs.push_back(std::move(r));
    }

    for (Running& r : runs) {
        SCOPED_TRACE(r.run->name);
        // vxp is waited for before its simulator is stopped, so the simulator's report covers the
        // whole session.
        const VxpResult result = r.vxp->finish();
        const SimReport report = r.sim->stop();
        // An ASSERT inside this loop ends the whole test, so the runs after it are not checked
        // either.
        ASSERT_TRUE(result.finished);
        EXPECT_TRUE(report.exitedCleanly);
        // Trimming first stops a trailing newline from making the last split element empty.
        const QString lastLine = result.standardError.trimmed().split(u'\n').last();
        EXPECT_TRUE(lastLine.contains(QString::fromUtf8(r.run->status)))
            << result.standardError.toStdString();

        EXPECT_EQ(result.exitCode, r.run->completes ? 0 : 1) << result.standardError.toStdString();
        if (r.run->completes && r.run->upload) {
            EXPECT_EQ(firstDifference(uploaded, report.memory), "");
        } else if (r.run->completes) {
            EXPECT_EQ(firstDifference(downloaded, fileContents(r.home->filePath("configuration.bin"))), "");
        }

        const QString log = connectionLogIn(*r.home);
        ASSERT_FALSE(log.isEmpty());
        // The log must exist and stay within the link library's size limit even when the panel
        // floods it with unexpected traffic.
        EXPECT_LE(QFileInfo(log).size(), link::kConnectionLogLimitBytes);
    }
}

} // namespace
} // namespace vxp::e2e
