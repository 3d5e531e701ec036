// bench_report: what a configuration in words costs for the large panel
// against model 65, in one run, as scripts pay for it: the real commands
// `vxp show` of one image and `vxp diff` of two, on image files. The large
// panel's images hold 3,996 numbered users besides the four fixed ones, each
// with a password of its own.
// Goal: the large panel's show and diff each at most 10 times the model-65 show.
// A command's time is the processor time of its process (user and system, as
// the children's resource usage counts it once the command has been waited
// for), so that other programs sharing the machine do not blur the ratio.
//
// `bench_report --keep DIR` writes the images into DIR and leaves them there,
// so that the commands can be profiled on the same images.
#include "bench_sim_process.h"

#include "editor/core/working_copy.h"
#include "editor/defaults/default_configuration.h"
#include "link/transfer_plan.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

using vxp::bench::program;
using vxp::catalog::ModelCode;
using vxp::editor::WorkingCopy;

constexpr ModelCode kLargePanel = 37;
constexpr ModelCode kReference = 65;
constexpr vxp::catalog::FirmwareByte kFirmware = 0x50;
constexpr int kRepeats = 7;
constexpr double kGoalRatio = 10.0;
constexpr int kCommandTimeoutMs = 300'000;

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

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

struct Command {
    const char* name;
    QStringList arguments;
    int exitCode; // diff exits 1 when the images differ
    std::vector<double> times;
};

double processorMs(const rusage& usage) {
    const auto ms = [](const timeval& t) {
        return 1000.0 * static_cast<double>(t.tv_sec) + t.tv_usec / 1000.0;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The processor time of one run of the command, its output thrown away;
// nothing when it did not end as it should.
std::optional<double> runOnce(const Command& command) {
    rusage before{};
    getrusage(RUSAGE_CHILDREN, &before);
    QProcess vxp;
    vxp.setStandardOutputFile(QProcess::nullDevice());
    vxp.start(program("vxp"), command.arguments);
    const bool finished = vxp.waitForFinished(kCommandTimeoutMs);
    if (!finished || vxp.exitStatus() != QProcess::NormalExit || vxp.exitCode() != command.exitCode) {
        std::fprintf(stderr, "%s: %s (exit %d)\n%s", command.name,
                     finished ? "ended unexpectedly" : "did not finish", vxp.exitCode(),
                     vxp.readAllStandardError().constData());
        if (!finished) vxp.kill();
        return std::nullopt;
    }
    rusage after{};
    getrusage(RUSAGE_CHILDREN, &after);
    return processorMs(after) - processorMs(before);
}

double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const qsizetype keep = arguments.indexOf(QStringLiteral("--keep"));
    QTemporaryDir temporary;
    const QDir folder(keep > 0 && keep + 1 < arguments.size() ? arguments[keep + 1] : temporary.path());
    const QString reference = folder.filePath(QStringLiteral("model65.bin"));
    const QString before = folder.filePath(QStringLiteral("model37-users-a.bin"));
    const QString after = folder.filePath(QStringLiteral("model37-users-b.bin"));
    if (!temporary.isValid() || !folder.mkpath(QStringLiteral(".")) ||
        !writeFile(reference, vxp::editor::defaultConfiguration(kReference, {})) ||
        !writeFile(before, largePanelImage(0)) || !writeFile(after, largePanelImage(1))) {
        std::fprintf(stderr, "cannot write the images into %s\n", qPrintable(folder.path()));
        return 1;
    }

    const QString firmware = QString::number(kFirmware);
    const auto show = [&](ModelCode model, const QString& image) {
        return QStringList{QStringLiteral("show"),
                           QStringLiteral("--model"),
                           QString::number(model),
                           QStringLiteral("--firmware"),
                           firmware,
                           image};
    };
    std::vector<Command> commands{
        {"vxp show, model 65", show(kReference, reference), 0, {}},
        {"vxp show, model 37 with 3996 users", show(kLargePanel, before), 0, {}},
        {"vxp diff, model 37 with 3996 users",
         {QStringLiteral("diff"), QStringLiteral("--model"), QString::number(kLargePanel),
          QStringLiteral("--firmware"), firmware, before, after},
         1,
         {}},
    };
    // A first run of each uncounted, then the commands in turn, so that a
    // machine whose speed drifts weighs on all of them alike.
    for (int repeat = 0; repeat <= kRepeats; ++repeat)
        for (Command& command : commands) {
            const std::optional<double> ms = runOnce(command);
            if (!ms) return 1;
            if (repeat > 0) command.times.push_back(*ms);
        }

    const double referenceMs = median(commands[0].times);
    bool met = true;
    std::printf("processor time of each command, median of %d runs:\n", kRepeats);
    for (const Command& command : commands) {
        const double ms = median(command.times);
        const double ratio = ms / referenceMs;
        std::printf("%-36s %8.1f ms  ratio %5.2f\n", command.name, ms, ratio);
        met = met && ratio <= kGoalRatio;
    }
    std::printf("goal: the model-37 show and diff each <= %.0f x the model-65 show: %s\n", kGoalRatio,
                met ? "goal met" : "goal NOT met");
    return met ? 0 : 1;
}
