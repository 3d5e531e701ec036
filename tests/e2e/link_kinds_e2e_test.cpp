// Whole-configuration transfers over the links other than the LAN: through an
// IP receiver's account, the cloud relay, the serial cable and the telephone
// modem, each against the simulator playing that link, through the vxp
// program. Every link leaves the same bytes as the LAN does. Also the panel
// that calls the modem back, and the relays and the modem refusing the call.
#include "memory_expectations.h"
#include "panel_sim_process.h"
#include "vxp_process.h"

#include "catalog/model_catalog.h"
#include "link/transfer_plan.h"

#include <QFile>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vxp::e2e {
namespace {

using catalog::FirmwareByte;
using catalog::ModelCode;

enum class LinkKind { Account, Cloud, Serial, Modem };

// vxp's name for each link, and the simulator's mode that plays it.
constexpr const char* kLinkNames[] = {"account", "cloud", "serial", "modem"};
constexpr const char* kSimModes[] = {"receiver", "cloud", "serial", "modem"};
constexpr char kAccount[] = "12AB";
constexpr char kMac[] = "00:1A:3F:FF:0B:C2";
constexpr char kPhone[] = "5551234";

constexpr std::uint64_t kPanelSeed = 7;
constexpr std::uint64_t kImageSeed = 11;
// The large panel keeps its user count at 3866 (low) and 3867 (high); a
// stored 4095 means every one of the 4096 user records is transferred.
constexpr int kUserCountAddress = 3866;
constexpr int kWholeUserTable = 4095;

const char* linkName(LinkKind kind) {
    return kLinkNames[static_cast<int>(kind)];
}

bool isRelay(LinkKind kind) {
    return kind == LinkKind::Account || kind == LinkKind::Cloud;
}

// The simulator playing one link with one panel behind it, and the vxp
// arguments that reach that panel. The relays host the panel under `hostedId`
// (by default the one vxp asks for); what stop() reports is the panel's own.
class LinkedPanel {
  public:
    LinkedPanel(LinkKind kind, const QStringList& panelOptions, const QStringList& linkOptions = {},
                const QString& hostedId = {})
        : kind_(kind), hostedId_(hostedId.isEmpty() ? askedId() : hostedId) {
        QStringList options = QStringList{kSimModes[static_cast<int>(kind)]} + linkOptions;
        if (kind == LinkKind::Account) options << "--account" << hostedId_;
        if (kind == LinkKind::Cloud) options << "--mac" << hostedId_;
        options += panelOptions;
        sim_ = isRelay(kind) ? std::make_unique<PanelSimProcess>(options)
                             : std::make_unique<PanelSimProcess>(PanelSimProcess::OnTerminal{}, options);
    }

    bool isUp() const { return isRelay(kind_) ? sim_->port() != 0 : !sim_->device().isEmpty(); }
    const QString& startError() const { return sim_->startError(); }

    QStringList vxpArguments() const {
        const QStringList link{"--link", linkName(kind_)};
        const QString relay = QStringLiteral("127.0.0.1:%1").arg(sim_->port());
        switch (kind_) {
        case LinkKind::Account:
            return link + QStringList{"--receiver", relay, "--account", kAccount};
        case LinkKind::Cloud:
            return link + QStringList{"--cloud", relay, "--mac", kMac};
        case LinkKind::Serial:
            return link + QStringList{"--device", sim_->device()};
        case LinkKind::Modem:
            return link + QStringList{"--modem-device", sim_->device(), "--phone", kPhone};
        }
        return link;
    }

    SimReport stop() {
        SimReport report = sim_->stop();
        if (isRelay(kind_))
            report.counters = report.counters.value("panels").toObject().value(hostedId_).toObject();
        return report;
    }

  private:
    QString askedId() const { return kind_ == LinkKind::Cloud ? kMac : kAccount; }

    LinkKind kind_;
    QString hostedId_;
    std::unique_ptr<PanelSimProcess> sim_;
};

QStringList simPanelOptions(ModelCode model, FirmwareByte firmware) {
    return {"--model",         QString::number(model),     "--firmware", QString::number(firmware),
            "--random-memory", QString::number(kPanelSeed)};
}

// The download file holds the panel's memory on the plan's addresses and
// zeros elsewhere, and the panel was read on exactly those addresses.
void expectWholeDownload(ModelCode model, FirmwareByte firmware, const QString& file,
                         const SimReport& report) {
    const link::TransferPlan plan = link::wholeConfigurationPlan(model, firmware).ranges;
    QByteArray expected(link::configurationImageSize(model), '\0');
    copyRanges(expected, randomMemory(kPanelSeed), plan);
    EXPECT_EQ(firstDifference(expected, fileContents(file)), "");
    EXPECT_EQ(rangesOf(report.counters, "read"), merged(plan));
}

struct LinkRun {
    VxpResult vxp;
    SimReport sim;
};

// Runs vxp against the panel, then stops the simulator: both end well, with
// `doneText` among vxp's status lines.
LinkRun runToCompletion(LinkedPanel& panel, const VxpHome& home, const QStringList& arguments,
                        const char* doneText) {
    LinkRun run{runVxp(home, arguments + panel.vxpArguments()), panel.stop()};
    EXPECT_TRUE(run.vxp.finished);
    EXPECT_EQ(run.vxp.exitCode, 0) << run.vxp.standardError.toStdString();
    EXPECT_TRUE(run.vxp.standardError.contains(doneText)) << run.vxp.standardError.toStdString();
    EXPECT_TRUE(run.sim.exitedCleanly);
    return run;
}

struct TransferCase {
    ModelCode model;
    FirmwareByte firmware;
    LinkKind link;
};

// The large panel (37) crosses the serial cable and the modem in 32-byte
// blocks, its whole user table included, in a second or two.
std::vector<TransferCase> transferCases() {
    std::vector<TransferCase> cases;
    for (const auto& [model, firmware] : {std::pair<ModelCode, FirmwareByte>{65, 0x50}, {37, 0}})
        for (const LinkKind link : {LinkKind::Account, LinkKind::Cloud, LinkKind::Serial, LinkKind::Modem})
            cases.push_back({model, firmware, link});
    return cases;
}

std::string transferCaseName(const testing::TestParamInfo<TransferCase>& info) {
    return "model" + std::to_string(info.param.model) + "_" + linkName(info.param.link);
}

class WholeDownloadOverLink : public testing::TestWithParam<TransferCase> {};

TEST_P(WholeDownloadOverLink, randomPanel_sameBytesAsOverTheLan) {
    const TransferCase& c = GetParam();
    VxpHome home;
    ASSERT_TRUE(home.isValid());
    LinkedPanel panel(c.link, simPanelOptions(c.model, c.firmware));
    ASSERT_TRUE(panel.isUp()) << panel.startError().toStdString();

    const QString out = home.filePath("configuration.bin");
    const LinkRun run = runToCompletion(
        panel, home, QStringList{"download", "--out", out} + panelArguments(c.model, c.firmware),
        "Recepção concluída");
    expectWholeDownload(c.model, c.firmware, out, run.sim);
}

INSTANTIATE_TEST_SUITE_P(Links, WholeDownloadOverLink, testing::ValuesIn(transferCases()), transferCaseName);

class WholeUploadOverLink : public testing::TestWithParam<TransferCase> {};

TEST_P(WholeUploadOverLink, randomImage_panelTakesItOnThePlanAsOverTheLan) {
    const TransferCase& c = GetParam();
    QByteArray image = randomMemory(kImageSeed).first(link::configurationImageSize(c.model));
    if (catalog::isLargePanel(c.model)) {
        image[kUserCountAddress] = static_cast<char>(kWholeUserTable & 0xFF);
        image[kUserCountAddress + 1] = static_cast<char>(kWholeUserTable >> 8);
    }
    VxpHome home;
    ASSERT_TRUE(home.isValid());
    const QString in = home.filePath("configuration.bin");
    {
        QFile file(in);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(image) == image.size());
    }
    LinkedPanel panel(c.link, simPanelOptions(c.model, c.firmware));
    ASSERT_TRUE(panel.isUp()) << panel.startError().toStdString();

    const LinkRun run =
        runToCompletion(panel, home, QStringList{"upload", "--in", in} + panelArguments(c.model, c.firmware),
                        "Transmissão concluída");
    const link::WholeConfigurationPlan plan = link::wholeConfigurationPlan(c.model, c.firmware);
    std::vector<link::AddressRange> written = plan.ranges;
    if (plan.skippedOnUpload > 0) written.erase(written.begin() + plan.skippedOnUpload - 1);
    written = merged(written);
    QByteArray expected = randomMemory(kPanelSeed);
    copyRanges(expected, image, written);
    EXPECT_EQ(firstDifference(expected, run.sim.memory), "");
    EXPECT_EQ(rangesOf(run.sim.counters, "written"), written);
}

INSTANTIATE_TEST_SUITE_P(Links, WholeUploadOverLink, testing::ValuesIn(transferCases()), transferCaseName);

// The panel answers the dialled call's password with "call back" (67), hangs
// up and rings the modem; vxp answers and the session goes on from the
// password, without a second opening refresh.
TEST(ModemCallBack, panelCallsBack_answeredAndDownloadCompletes) {
    constexpr ModelCode kModel = 65;
    constexpr FirmwareByte kFirmware = 0x50;
    VxpHome home;
    ASSERT_TRUE(home.isValid());
    LinkedPanel panel(LinkKind::Modem, simPanelOptions(kModel, kFirmware), {"--call-back-delay-ms", "300"});
    ASSERT_TRUE(panel.isUp()) << panel.startError().toStdString();

    const QString out = home.filePath("configuration.bin");
    const LinkRun run = runToCompletion(
        panel, home, QStringList{"download", "--out", out} + panelArguments(kModel, kFirmware),
        "Recepção concluída");

    EXPECT_TRUE(run.vxp.standardError.contains("A central realizará call back"))
        << run.vxp.standardError.toStdString();
    const QJsonObject modem = run.sim.counters.value("modem").toObject();
    EXPECT_EQ(modem.value("dials").toInteger(), 1);
    EXPECT_EQ(modem.value("answers").toInteger(), 1);
    EXPECT_EQ(requestsOf(run.sim.counters, "0x11"), 2);
    EXPECT_EQ(requestsOf(run.sim.counters, "0x10"), 2);
    expectWholeDownload(kModel, kFirmware, out, run.sim);
}

struct RefusalCase {
    const char* name;
    LinkKind link;
    QStringList linkOptions;
    QString hostedId; // the panel the relay has, not the one vxp asks for
    const char* statusText;
};

// The cloud relay never answering for an unknown MAC costs two waits of
// 10 s on the real clock; the one case is worth it.
const RefusalCase kRefusals[] = {
    {"unknownAccount",
     LinkKind::Account,
     {},
     "0001",
     "A conta configurada para este cliente não está conectada"},
    {"unknownMac", LinkKind::Cloud, {}, "00:1A:3F:FF:0B:C3", "Não recebeu resposta de Norvalis Cloud"},
    {"busyLine", LinkKind::Modem, {"--busy"}, {}, "Ocupado"},
};

class LinkRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(LinkRefusal, download_endsWithItsStatusAndExitOne) {
    const RefusalCase& c = GetParam();
    constexpr ModelCode kModel = 65;
    VxpHome home;
    ASSERT_TRUE(home.isValid());
    LinkedPanel panel(c.link, simPanelOptions(kModel, 0), c.linkOptions, c.hostedId);
    ASSERT_TRUE(panel.isUp()) << panel.startError().toStdString();

    const QString out = home.filePath("configuration.bin");
    const VxpResult run =
        runVxp(home, QStringList{"download", "--out", out} + panelArguments(kModel) + panel.vxpArguments());
    const SimReport report = panel.stop();

    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1) << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.contains(c.statusText)) << run.standardError.toStdString();
    EXPECT_TRUE(report.exitedCleanly);
    EXPECT_EQ(report.counters.value("connections").toInteger(), 0);
    EXPECT_FALSE(QFile::exists(out));
}

INSTANTIATE_TEST_SUITE_P(Links, LinkRefusal, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<RefusalCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace vxp::e2e
