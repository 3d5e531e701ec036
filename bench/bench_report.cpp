// bench_report: what a configuration in words costs for the large panel
// against model 65, in one run: the report of one image as `vxp show` makes
// it (every setting read, then the text form), and the differences of two
// images as `vxp diff` makes them. The large panel's images hold 3,996
// numbered users besides the four fixed ones, each with a password of its own.
// Goal: the large panel's show and diff each at most 10 times the model-65 show.
// Times are the processor time the work takes, so that other programs
// sharing the machine do not blur the ratio.
#include "editor/core/working_copy.h"
#include "editor/defaults/default_configuration.h"
#include "editor/report/configuration_diff.h"
#include "editor/report/configuration_report.h"
#include "editor/report/report_formats.h"
#include "link/transfer_plan.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

using vxp::catalog::ModelCode;
using vxp::editor::WorkingCopy;

constexpr ModelCode kLargePanel = 37;
constexpr ModelCode kReference = 65;
constexpr vxp::catalog::FirmwareByte kFirmware = 0x50;
constexpr int kRepeats = 7;
constexpr double kGoalRatio = 10.0;

std::uint8_t digitPair(int twoDigits) {
    return static_cast<std::uint8_t>(twoDigits / 10 << 4 | twoDigits % 10);
}

// Every retained byte set from the seed and every user slot holding a
// six-digit password of its own.
QByteArray largePanelImage(int seed) {
    QByteArray image(vxp::link::configurationImageSize(kLargePanel), '\0');
    for (qsizetype a = 0; a < image.size(); ++a)
        image[a] = static_cast<char>((a + seed) % 251 + 1);
    WorkingCopy copy(kLargePanel, kFirmware);
    copy.extractFrom(image);
    for (int slot = 0; slot < copy.userSlotCount(); ++slot) {
        const int n = 100000 + (slot + seed) * 7919 % 900000;
        copy.setUserPassword(slot, {digitPair(n / 10000), digitPair(n / 100 % 100), digitPair(n % 100)});
    }
    return copy.rebuildImage(0);
}

double medianMs(const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < kRepeats; ++i) {
        const std::clock_t start = std::clock();
        work();
        times.push_back(1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double showMs(const QByteArray& image, ModelCode model) {
    qsizetype length = 0;
    const double ms = medianMs([&] {
        const auto entries = vxp::editor::configurationReport(image, model, kFirmware);
        length = vxp::editor::reportText(entries, {model, kFirmware}).size();
    });
    if (length == 0) std::printf("model %d: an empty report\n", model);
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QByteArray reference = vxp::editor::defaultConfiguration(kReference, {});
    const QByteArray before = largePanelImage(0);
    const QByteArray after = largePanelImage(1);

    const double referenceShow = showMs(reference, kReference);
    const double largeShow = showMs(before, kLargePanel);
    std::size_t differing = 0;
    const double largeDiff = medianMs([&] {
        const auto differences = vxp::editor::configurationDifferences(before, after, kLargePanel, kFirmware);
        differing = vxp::editor::differencesText(differences, {kLargePanel, kFirmware}).size() > 0
                        ? differences.size()
                        : 0;
    });

    const double showRatio = largeShow / referenceShow;
    const double diffRatio = largeDiff / referenceShow;
    std::printf("model %d show: %.1f ms\n", kReference, referenceShow);
    std::printf("model %d (3996 users) show: %.1f ms, diff: %.1f ms (%zu differences)\n", kLargePanel,
                largeShow, largeDiff, differing);
    std::printf("show ratio %.2f, diff ratio %.2f (goal <= %.0f)\n", showRatio, diffRatio, kGoalRatio);
    const bool met = showRatio <= kGoalRatio && diffRatio <= kGoalRatio;
    std::printf("%s\n", met ? "goal met" : "goal NOT met");
    return met ? 0 : 1;
}
