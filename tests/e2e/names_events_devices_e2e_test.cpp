// Names, events and wireless-device downloads land the panel's memory at the
// right offsets of their files.
#include "memory_expectations.h"
#include "panel_sim_process.h"
#include "vxp_process.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace vxp::e2e {
namespace {

using link::AddressRange;

constexpr std::uint64_t kPanelSeed = 13;
constexpr std::uint32_t kEventPointerAddress = 1021;

// Panel addresses that land in the file from fileOffset on.
struct Placement {
    std::uint32_t fileOffset;
    AddressRange addresses;
};

struct SubjectCase {
    const char* name;
    catalog::ModelCode model;
    const char* subject;
    int fileSize;
    std::vector<Placement> placements; // the rest of the file stays zero
};

const SubjectCase kCases[] = {
    // Model 65: names from 2048; the first read of names extension 1
    // (8645-8677) also fetches the ten bytes after it.
    {"model65_names", 65, "names", 10000, {{0, {2048, 5372}}, {8645 - 2048, {8645, 8687}}}},
    {"model65_events", 65, "events", 2049, {{0, {6144, 8191}}}},
    {"model65_devices", 65, "devices", 513, {{0, {5376, 5886}}}},
    // Model 37: the names area, then names extension 1 from the second names image.
    {"model37_names", 37, "names", 86928, {{0, {48384, 134847}}, {86464, {254241, 254704}}}},
    {"model37_events", 37, "events", 2049, {{0, {6144, 8191}}}},
    {"model37_devices", 37, "devices", 97238, {{0, {134849, 232086}}}},
};

class SubjectDownload : public testing::TestWithParam<SubjectCase> {};

TEST_P(SubjectDownload, randomPanel_fileHoldsPanelMemoryAtItsOffsets) {
    const SubjectCase& c = GetParam();
    VxpHome home;
    ASSERT_TRUE(home.isValid());
    PanelSimProcess sim(
        {"--model", QString::number(c.model), "--random-memory", QString::number(kPanelSeed)});
    ASSERT_NE(sim.port(), 0) << sim.startError().toStdString();

    const QString out = home.filePath("download.bin");
    const VxpResult run = runVxp(home, QStringList{c.subject, "download", "--out", out} +
                                           connectionArguments(c.model, sim.port()));
    const SimReport report = sim.stop();

    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.contains("Recepção concluída")) << run.standardError.toStdString();
    EXPECT_TRUE(report.exitedCleanly);
    const QByteArray memory = randomMemory(kPanelSeed);
    QByteArray expected(c.fileSize, '\0');
    for (const Placement& placement : c.placements) {
        const AddressRange range = placement.addresses;
        copyRanges(expected, memory, std::span(&range, 1), range.first - placement.fileOffset);
    }
    EXPECT_EQ(firstDifference(expected, fileContents(out)), "");
    EXPECT_EQ(rangesOf(report.counters, "written"), std::vector<AddressRange>{});

    const bool events = QLatin1String(c.subject) == QLatin1String("events");
    const QRegularExpressionMatch pointer =
        QRegularExpression("^event-pointer=(\\d+)$", QRegularExpression::MultilineOption)
            .match(run.standardOutput);
    EXPECT_EQ(pointer.hasMatch(), events) << run.standardOutput.toStdString();
    if (events) {
        EXPECT_EQ(pointer.captured(1).toInt(), static_cast<std::uint8_t>(memory[kEventPointerAddress]));
    }
}

INSTANTIATE_TEST_SUITE_P(Subjects, SubjectDownload, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SubjectCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace vxp::e2e
