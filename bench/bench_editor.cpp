// bench_editor: what opening a stored configuration into the editor and
// saving it costs for the large panel against model 65, in one run, on a real
// embedded database. Opening is the newest version read from the database,
// the working copy extracted and every page of the administrator's editor
// loaded; saving is every page copied back, the image rebuilt and stored as a
// new version. The large panel's version holds 3,996 numbered users besides
// the four fixed ones, each with a password of its own.
// Goals: open and save each at most 10 times the model-65 figure, and the
// process's peak memory at most 250 MB.
#include "bench_database.h"
#include "catalog/settings_file.h"
#include "db/client_form.h"
#include "db/configuration_store.h"
#include "db/data_module.h"
#include "db/database_creation.h"
#include "db/database_settings.h"
#include "db/server_location.h"
#include "editor/core/working_copy.h"
#include "editor/defaults/default_configuration.h"
#include "editor/frame/programming_frame.h"
#include "link/transfer_plan.h"

#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using vxp::catalog::ModelCode;
using vxp::editor::WorkingCopy;

constexpr ModelCode kLargePanel = 37;
constexpr ModelCode kReference = 65;
constexpr vxp::catalog::FirmwareByte kFirmware = 0x50;
constexpr int kRepeats = 7;
constexpr double kGoalRatio = 10.0;
constexpr long kGoalPeakKiB = 250L * 1024;

[[noreturn]] void fail(const char* what, const QString& error) {
    throw std::runtime_error(std::string(what) + ": " + error.toStdString());
}

std::uint8_t digitPair(int twoDigits) {
    return static_cast<std::uint8_t>(twoDigits / 10 << 4 | twoDigits % 10);
}

// The large panel: a version with every retained byte set and every user
// slot holding a six-digit password of its own. Model 65: its default
// configuration, whose passwords pass the checks of a save.
QByteArray storedImage(ModelCode model) {
    if (model != kLargePanel) return vxp::editor::defaultConfiguration(model, {});
    QByteArray image(vxp::link::configurationImageSize(model), '\0');
    for (qsizetype a = 0; a < image.size(); ++a)
        image[a] = static_cast<char>(a % 251 + 1);
    WorkingCopy copy(model, kFirmware);
    copy.extractFrom(image);
    for (int slot = 0; slot < copy.userSlotCount(); ++slot) {
        const int n = 100000 + slot * 7919 % 900000;
        copy.setUserPassword(slot, {digitPair(n / 10000), digitPair(n / 100 % 100), digitPair(n % 100)});
    }
    return copy.rebuildImage();
}

int addClient(vxp::db::DataModule& data, ModelCode model) {
    vxp::db::ClientForm form;
    form.identification.description = QStringLiteral("Central %1").arg(model);
    form.identification.customer = QStringLiteral("Cliente");
    form.model = model;
    form.ipAddress = QStringLiteral("127.0.0.1");
    form.portText = QStringLiteral("9009");
    form.newPassword = form.confirmation = QStringLiteral("123456");
    const vxp::db::SaveOutcome saved = vxp::db::saveClient(data, form);
    if (!saved.saved) fail("client", saved.message);
    if (const auto stored = vxp::db::salvarConfiguracoes(data, saved.code, storedImage(model)); !stored.saved)
        fail("version", stored.message);
    return saved.code;
}

struct Figures {
    double openMs;
    double saveMs;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double millisecondsOf(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

Figures measure(vxp::db::DataModule& data, ModelCode model) {
    const int client = addClient(data, model);
    std::vector<double> opens;
    std::vector<double> saves;
    for (int i = 0; i < kRepeats; ++i) {
        WorkingCopy copy(model, kFirmware);
        vxp::editor::TFrameProgramacao frame(data, copy, copy);
        frame.setClient(client);
        frame.setErrorSink([](const QString& message) { fail("store", message); });
        frame.setMessageSink([](const QString& message) { fail("check", message); });
        frame.iniciaFrame();
        QElapsedTimer clock;
        clock.start();
        frame.lerConfiguracoes(0);
        frame.carregaPaginas(0);
        opens.push_back(millisecondsOf(clock));

        frame.setConfigurationChanged();
        clock.start();
        if (!frame.salvaPaginas() || !frame.salvarConfiguracoes()) fail("save", QStringLiteral("refused"));
        saves.push_back(millisecondsOf(clock));
        if (frame.image().size() != vxp::link::configurationImageSize(model))
            fail("save", QStringLiteral("the image has the wrong size"));
    }
    return {median(opens), median(saves)};
}

int benchmark() {
    vxp::bench::BenchDatabase database("editor");
    vxp::db::DataModule& data = database.data();
    data.setCurrentOperator({1, QStringLiteral("Administrador"), vxp::db::Profile::Administrador});

    const Figures reference = measure(data, kReference);
    const Figures large = measure(data, kLargePanel);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);

    const double openRatio = large.openMs / reference.openMs;
    const double saveRatio = large.saveMs / reference.saveMs;
    std::printf("model %d: open %.1f ms, save %.1f ms\n", kReference, reference.openMs, reference.saveMs);
    std::printf("model %d (3996 users): open %.1f ms, save %.1f ms\n", kLargePanel, large.openMs,
                large.saveMs);
    std::printf("open ratio %.2f, save ratio %.2f (goal <= %.0f); peak RSS %ld KiB (goal <= %ld)\n",
                openRatio, saveRatio, kGoalRatio, usage.ru_maxrss, kGoalPeakKiB);
    const bool met = openRatio <= kGoalRatio && saveRatio <= kGoalRatio && usage.ru_maxrss <= kGoalPeakKiB;
    std::printf("%s\n", met ? "goal met" : "goal NOT met");
    return met ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    try {
        return benchmark();
    } catch (const std::runtime_error& failure) {
        std::fprintf(stderr, "bench_editor: %s\n", failure.what());
        return 1;
    }
}
