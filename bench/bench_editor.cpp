// bench_editor: what opening and saving a large-panel configuration costs
// against a model-65 one, in one run. Opening is the stored blob made into the
// image and the client's working copy (made once, when the client is
// selected) extracted from it; saving is the image rebuilt from the working
// copy. The large panel's image holds every one of its 4000
// user slots (3996 numbered users and the four fixed ones), so its user list
// is read and sorted whole.
// Goals: open and save each at most 10 times the model-65 figure, and the
// process's peak memory at most 250 MB.
#include "editor/core/configuration_image.h"
#include "editor/core/working_copy.h"
#include "link/transfer_plan.h"

#include <sys/resource.h>

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using vxp::catalog::ModelCode;
using vxp::editor::WorkingCopy;

constexpr ModelCode kLargePanel = 37;
constexpr ModelCode kReference = 65;
constexpr int kRepeats = 21;
constexpr double kGoalRatio = 10.0;
constexpr long kGoalPeakKiB = 250L * 1024;

std::uint8_t digitPair(int twoDigits) {
    return static_cast<std::uint8_t>(twoDigits / 10 << 4 | twoDigits % 10);
}

// A stored version with every retained byte set and, on the large panel,
// every user slot holding a six-digit password of its own.
QByteArray storedImage(ModelCode model) {
    QByteArray image(vxp::link::configurationImageSize(model), '\0');
    for (qsizetype a = 0; a < image.size(); ++a)
        image[a] = static_cast<char>(a % 251 + 1);
    WorkingCopy copy(model, 0x50);
    copy.extractFrom(image);
    for (int slot = 0; slot < copy.userSlotCount(); ++slot) {
        const int n = 100000 + slot * 7919 % 900000;
        copy.setUserPassword(slot, {digitPair(n / 10000), digitPair(n / 100 % 100), digitPair(n % 100)});
    }
    return copy.rebuildImage();
}

struct Figures {
    double openUs;
    double saveUs;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

Figures measure(ModelCode model) {
    const QByteArray stored = storedImage(model);
    std::vector<double> opens;
    std::vector<double> saves;
    QElapsedTimer clock;
    WorkingCopy copy(model, 0x50);
    for (int i = 0; i < kRepeats; ++i) {
        clock.start();
        copy.extractFrom(vxp::editor::imageFromBlob(model, stored));
        opens.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e3);
        clock.start();
        const QByteArray saved = copy.rebuildImage();
        saves.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e3);
        if (saved.size() != stored.size()) std::printf("model %d: saved the wrong size\n", model);
    }
    return {median(opens), median(saves)};
}

} // namespace

int main() {
    const Figures reference = measure(kReference);
    const Figures large = measure(kLargePanel);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);

    const double openRatio = large.openUs / reference.openUs;
    const double saveRatio = large.saveUs / reference.saveUs;
    std::printf("model %d: open %.0f us, save %.0f us\n", kReference, reference.openUs, reference.saveUs);
    std::printf("model %d (4000 user slots): open %.0f us, save %.0f us\n", kLargePanel, large.openUs,
                large.saveUs);
    std::printf("open ratio %.2f, save ratio %.2f (goal <= %.0f); peak RSS %ld KiB (goal <= %ld)\n",
                openRatio, saveRatio, kGoalRatio, usage.ru_maxrss, kGoalPeakKiB);
    const bool met = openRatio <= kGoalRatio && saveRatio <= kGoalRatio && usage.ru_maxrss <= kGoalPeakKiB;
    std::printf("%s\n", met ? "goal met" : "goal NOT met");
    return met ? 0 : 1;
}
