// An upload read back from the panel it went to: a panel that took every
// byte passes, one that acknowledged the writes but kept its old memory fails
// naming the first differing address, a link that drops during the read-back
// fails, and the check can be switched off on the command line or in the
// settings file.
#include "memory_expectations.h"
#include "panel_sim_process.h"
#include "vxp_process.h"

#include "catalog/settings_file.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace vxp::e2e {
namespace {

using link::AddressRange;

constexpr catalog::ModelCode kModel = 24;
constexpr std::uint64_t kPanelSeed = 7;
constexpr std::uint64_t kImageSeed = 11;
// Model 24's whole plan, all of it written; on TCP six blocks: 0/189, 189/51,
// 256/120, 512/189, 5888/189, 6077/66.
const std::vector<AddressRange> kWritten{{0, 239}, {256, 375}, {512, 700}, {5888, 6142}};

enum class Outcome { Verified, DifferenceNamed, LinkLost, Unverified };

struct VerifyCase {
    const char* name;
    QStringList simOptions;
    QStringList vxpOptions;
    const char* verifySetting; // VerificarEnvio in the settings file; null: not there
    Outcome outcome;
};

// A session of model 24 takes the replies: refresh, password, the upload's six
// writes, its closing refresh (9 replies), then the read-back's six reads.
const VerifyCase kCases[] = {
    {"panelThatTookEveryByte", {}, {}, nullptr, Outcome::Verified},
    {"panelThatKeptItsOldMemory", {"--forget-writes"}, {}, nullptr, Outcome::DifferenceNamed},
    {"verifyOptionOverridesTheSetting", {"--forget-writes"}, {"--verify"}, "0", Outcome::DifferenceNamed},
    {"linkDroppedDuringTheReadBack", {"--close-after", "11"}, {}, nullptr, Outcome::LinkLost},
    {"noVerifyTrustsTheAcknowledgements", {"--forget-writes"}, {"--no-verify"}, nullptr, Outcome::Unverified},
    {"settingSwitchesTheReadBackOff", {"--forget-writes"}, {}, "0", Outcome::Unverified},
};

class VerifiedUpload : public testing::TestWithParam<VerifyCase> {};

TEST_P(VerifiedUpload, upload_endsAsThePanelsMemoryShows) {
    const VerifyCase& c = GetParam();
    const QByteArray before = randomMemory(kPanelSeed);
    const QByteArray image = randomMemory(kImageSeed).first(9215);
    VxpHome home;
    ASSERT_TRUE(home.isValid());
    if (c.verifySetting) {
        ASSERT_TRUE(catalog::SettingsFile(home.path())
                        .writeString(QStringLiteral("Comunicacao"), QStringLiteral("VerificarEnvio"),
                                     QString::fromLatin1(c.verifySetting)));
    }
    const QString in = home.filePath("configuration.bin");
    {
        QFile file(in);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(image) == image.size());
    }
    PanelSimProcess sim(
        QStringList{"--model", QString::number(kModel), "--random-memory", QString::number(kPanelSeed)} +
        c.simOptions);
    ASSERT_NE(sim.port(), 0) << sim.startError().toStdString();

    const VxpResult run = runVxp(home, QStringList{"upload", "--in", in} +
                                           connectionArguments(kModel, sim.port()) + c.vxpOptions);
    const SimReport report = sim.stop();
    const std::string shown = run.standardError.toStdString();

    ASSERT_TRUE(run.finished);
    EXPECT_EQ(rangesOf(report.counters, "written"), kWritten);
    const bool success = c.outcome == Outcome::Verified || c.outcome == Outcome::Unverified;
    EXPECT_EQ(run.exitCode, success ? 0 : 1) << shown;
    EXPECT_EQ(run.standardError.contains("Transmissão concluída"), success) << shown;
    EXPECT_EQ(run.standardError.contains("Verificando envio"), c.outcome != Outcome::Unverified) << shown;
    switch (c.outcome) {
    case Outcome::Verified:
        // The read-back reads what was written, block for block, no more.
        EXPECT_EQ(rangesOf(report.counters, "read"), kWritten);
        EXPECT_EQ(requestsOf(report.counters, "0x12"),
                  requestsOf(report.counters, "0x13") + requestsOf(report.counters, "0x1A"));
        break;
    case Outcome::DifferenceNamed: {
        std::uint32_t first = 0;
        int differing = 0;
        for (const AddressRange& range : kWritten)
            for (std::uint32_t address = range.first; address <= range.last; ++address)
                if (before[address] != image[address]) {
                    if (differing == 0) first = address;
                    ++differing;
                }
        ASSERT_GT(differing, 0);
        const QString text =
            QStringLiteral("Falha na verificação do envio: primeiro endereço diferente %1, %2 "
                           "bytes diferentes")
                .arg(first)
                .arg(differing);
        EXPECT_TRUE(run.standardError.contains(text)) << shown << "\nexpected: " << text.toStdString();
        EXPECT_EQ(report.memory.first(9215), before.first(9215));
        break;
    }
    case Outcome::LinkLost:
        EXPECT_FALSE(run.standardError.contains("Falha na verificação do envio")) << shown;
        // Cut off inside the read-back: some blocks were read, not all six.
        EXPECT_FALSE(rangesOf(report.counters, "read").empty());
        EXPECT_LT(requestsOf(report.counters, "0x12"), 6);
        break;
    case Outcome::Unverified:
        EXPECT_EQ(rangesOf(report.counters, "read"), std::vector<AddressRange>{});
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Uploads, VerifiedUpload, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<VerifyCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace vxp::e2e
