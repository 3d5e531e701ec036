// vxprogrammer: one running copy; a second start hands its command line over
// and ends without a window.
#include "app/operators/administrator_dialog.h"
#include "catalog/program_folder.h"
#include "catalog/termination_signals.h"
#include "db/data_module.h"
#include "shell/command_line.h"
#include "shell/main_window.h"
#include "shell/program_formats.h"
#include "shell/qt_translations.h"
#include "shell/single_instance.h"
#include "ui/message_boxes.h"

#include <QApplication>
#include <QDir>

namespace {
constexpr int kHandOverTimeoutMs = 5000;
}

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("Vântrel VX Programmer"));
    const QString joined = vxp::shell::joinCommandLine(application.arguments());

    // One copy per program folder: the folder holds the settings and the local
    // database a copy works on, so two installations (or two VXP_HOME folders)
    // run side by side, while a second start of the same one hands over.
    vxp::shell::SingleInstance instance(QDir(vxp::catalog::programFolder()).absolutePath());
    if (!instance.claim()) return instance.handOver(joined, kHandOverTimeoutMs) ? 0 : 1;

    // A termination signal closes the window as "&Encerrar" does, then ends
    // every event loop (a modal dialog's too). The database engine puts its
    // own handlers in place when it attaches, so ours go back on after that.
    vxp::catalog::TerminationSignals termination;
    termination.install();

    vxp::shell::applyProgramFormats();
    vxp::shell::installQtTranslations();
    vxp::db::DataModule data;
    vxp::shell::TFormMain window(data, joined, vxp::ui::standardMessageBoxes(),
                                 vxp::shell::standardShellDialogs(data));
    data.setAdministratorPrompt(vxp::app::administratorPromptDialog(&window));
    QObject::connect(&instance, &vxp::shell::SingleInstance::commandLineReceived, &window,
                     &vxp::shell::TFormMain::receiveCommandLine);
    QObject::connect(&window, &vxp::shell::TFormMain::databaseOpened, &termination,
                     &vxp::catalog::TerminationSignals::install);
    QObject::connect(&termination, &vxp::catalog::TerminationSignals::requested, &window, [&window] {
        window.close();
        QCoreApplication::exit(0);
    });
    window.show();
    window.startUp();
    return application.exec();
}
