// Sessions that cannot complete: refused password, a panel that never
// answers, a connection that ends part-way. Each ends with exit status 1,
// its status line, and no downloaded file.
#include "panel_sim_process.h"
#include "vxp_process.h"

#include <QFile>

#include <gtest/gtest.h>

namespace vxp::e2e {
namespace {

constexpr catalog::ModelCode kModel = 24;

struct FailureCase {
    const char* name;
    QStringList simOptions;
    QStringList vxpOptions;
    const char* statusText; // null: no particular text
};

// Model 24's download takes the replies: refresh, password, six reads, the
// closing refresh.
const FailureCase kCases[] = {
    {"passwordRefusedByPanel", {"--auth-reply", "83"}, {}, "Senha incorreta"},
    {"otherPassword", {"--password", "654321"}, {}, "Senha incorreta"},
    {"silentPanel", {"--silent"}, {"--reply-timeout-ms", "200"}, "Não recebeu resposta"},
    {"closedAfterRefresh", {"--close-after", "1"}, {}, nullptr},
    {"closedAfterPassword", {"--close-after", "2"}, {}, nullptr},
    {"closedMidTransfer", {"--close-after", "5"}, {}, nullptr},
    {"closedBeforeClosingRefresh", {"--close-after", "8"}, {}, nullptr},
};

class SessionFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(SessionFailure, download_endsWithStatusOneAndNoFile) {
    const FailureCase& c = GetParam();
    VxpHome home;
    ASSERT_TRUE(home.isValid());
    PanelSimProcess sim(QStringList{"--model", QString::number(kModel), "--random-memory", "1"} +
                        c.simOptions);
    ASSERT_NE(sim.port(), 0) << sim.startError().toStdString();

    const QString out = home.filePath("configuration.bin");
    const VxpResult run = runVxp(home, QStringList{"download", "--out", out} +
                                           connectionArguments(kModel, sim.port()) + c.vxpOptions);
    EXPECT_TRUE(sim.stop().exitedCleanly);

    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1) << run.standardError.toStdString();
    if (c.statusText) {
        EXPECT_TRUE(run.standardError.contains(c.statusText)) << run.standardError.toStdString();
    }
    EXPECT_FALSE(run.standardError.contains("Recepção concluída")) << run.standardError.toStdString();
    EXPECT_FALSE(QFile::exists(out));
}

// The panel answered everything, but the file cannot be written: the run
// failed, names the file and tells no event pointer on stdout.
TEST(DownloadFile, unwritableOutFile_endsWithStatusOneAndNoEventPointer) {
    VxpHome home;
    ASSERT_TRUE(home.isValid());
    PanelSimProcess sim({"--model", QString::number(kModel), "--random-memory", "1"});
    ASSERT_NE(sim.port(), 0) << sim.startError().toStdString();

    const QString out = home.filePath("missing-folder/events.bin");
    const VxpResult run = runVxp(home, QStringList{"events", "download", "--out", out} +
                                           connectionArguments(kModel, sim.port()));
    EXPECT_TRUE(sim.stop().exitedCleanly);

    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1) << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.contains(out)) << run.standardError.toStdString();
    EXPECT_FALSE(run.standardOutput.contains("event-pointer")) << run.standardOutput.toStdString();
    EXPECT_FALSE(QFile::exists(out));
}

INSTANTIATE_TEST_SUITE_P(Sessions, SessionFailure, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FailureCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace vxp::e2e
