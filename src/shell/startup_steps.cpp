// The start-up steps that follow the window: the database (with the server
// dialog and its retry), the login, then the client a command line names. Each
// runs from the auxiliary timer, so the window is up and painting meanwhile.
#include "shell/main_window.h"

#include "app/clients/client_select_dialog.h"
#include "app/database/server_dialog.h"
#include "app/operators/login_dialog.h"
#include "app/update/run_update_check.h"
#include "catalog/language.h"
#include "catalog/program_folder.h"
#include "db/data_module.h"
#include "db/database_file_copy.h"
#include "db/history.h"
#include "db/in_use_registry.h"
#include "db/operator_login.h"
#include "link/link_settings.h"
#include "shell/command_line.h"
#include "shell/run_marker.h"

#include <QTimer>

namespace vxp::shell {

// Connects each ShellDialogs hook to a real dialog. Every lambda captures data by reference, so
// the DataModule must outlive the returned object. A cancelled hook returns nullopt or false.
ShellDialogs standardShellDialogs(db::DataModule& data) {
    ShellDialogs dialogs;
    // lastOpened goes to refresh before the dialog runs modally. A rejected dialog gives nullopt.
    dialogs.selectClient = [&data](QWidget* parent, int lastOpened) -> std::optional<ChosenClient> {
        app::TFormBuscaCliente dialog(data, ui::standardMessageBoxes(), parent);
        dialog.refresh(lastOpened);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return ChosenClient{dialog.chosenCode(), dialog.chosenDescription(), dialog.chosenCustomer()};
    };
    dialogs.login = [&data](QWidget* parent) { return app::runLogin(data, parent); };
    dialogs.configureServer = [&data](QWidget* parent) {
        app::TFormConfigBD dialog(data, ui::standardMessageBoxes(), parent);
        return dialog.exec() == QDialog::Accepted;
    };
    dialogs.updateCheck = [&data](QWidget* parent) {
        app::runUpdateCheck(parent, data.settingsFile(), ui::standardMessageBoxes());
    };
    dialogs.chooseBackup = [&data](QWidget* parent, int client) -> std::optional<app::ChosenBackup> {
        app::TFormBuscaBackup dialog(data, ui::standardMessageBoxes(), parent);
        dialog.carregaConfiguracoesBackup(client);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.chosen();
    };
    return dialogs;
}

// Only the clear-in-use flag is taken from the command line here, because it can act only once the
// database is open. The zero-delay timer lets the window show before databaseStep blocks in any
// dialog.
void TFormMain::startUp() {
    clearInUsePending_ = parseCommandLine(startCommandLine_).clearInUse;
    QTimer::singleShot(0, this, &TFormMain::databaseStep);
}

// A fatal start-up path ends here. The message is shown modally first, then startUpFailed is
// emitted and the window closes.
void TFormMain::failStartUp(const QString& text, ui::MessageIcon icon, const QString& caption) {
    boxes_.tell(this, caption, text, icon);
    emit startUpFailed();
    close();
}

void TFormMain::databaseStep() {
    // A data module the caller has connected already is used as it is.
    if (!data_.isConnected()) offerCopyAfterUncleanEnd();
    // When conecta fails, result.error carries the reason, which is appended to the error message
    // below.
    const db::ConnectResult result = data_.isConnected() ? db::ConnectResult{true, {}} : data_.conecta();
    if (result.connected) {
        databaseOpened_ = true;
        emit databaseOpened();
        // Clearing the in-use marks needs an open database, so it waits until this point. The flag
        // is then reset so that a later pass cannot repeat the clearing.
        if (clearInUsePending_) {
            db::clearInUse(data_);
            clearInUsePending_ = false;
        }
        QTimer::singleShot(kAuxiliaryDelayMs, this, &TFormMain::loginStep);
        return;
    }
    boxes_.tell(this, catalog::lookup("Erro"),
                catalog::lookup("Falha ao conectar base de dados") + QStringLiteral("\r") + result.error,
                ui::MessageIcon::Critical);
    status_.showSituation(catalog::programText("Base de dados"), catalog::lookup("Falha ao conectar"));
    // A local database file has no server to reconfigure, so a failure ends the program. Otherwise
    // the server dialog gets a chance.
    if (data_.settings().local) {
        failStartUp(catalog::lookup("Base de dados não localizada. O programa será encerrado"),
                    ui::MessageIcon::Critical, catalog::lookup("Erro"));
        return;
    }
    // The server failure text is shown before the configuration dialog, so the operator sees why
    // the dialog opens.
    boxes_.tell(this, catalog::lookup("Erro"), data_.mensagemFalhaServidor(), ui::MessageIcon::Critical);
    QTimer::singleShot(kAuxiliaryDelayMs, this, &TFormMain::serverStep);
}

// The embedded engine may crash on a damaged local file, before anything
// can be done about it; a run that ended so leaves its marker, and the next
// start offers the copy of the file made at the last clean close.
void TFormMain::offerCopyAfterUncleanEnd() {
    // Skipped once the run marker has been written, and for a server database. The previous run's
    // state is read before markRunning writes the new marker, so these two calls must keep their
    // order.
    if (runMarked_ || !data_.settings().local) return;
    const RunMarker marker(catalog::programFolder());
    const bool unclean = marker.previousRunEndedUncleanly();
    runMarked_ = marker.markRunning();
    if (!unclean) return;
    const QString database = data_.caminhoBaseDados();
    const std::optional<QDateTime> copyTime = db::databaseCopyTime(database);
    // With no copy from a clean close, there is nothing to offer.
    if (!copyTime) return;
    const QString question = catalog::lookup("O programa não foi encerrado corretamente da última vez.") +
                             QStringLiteral("\r") +
                             catalog::lookup("Deseja recuperar a cópia da base de dados feita em") + u' ' +
                             copyTime->toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) + u'?';
    if (!boxes_.ask(this, catalog::lookup("Aviso"), question)) return;
    if (!db::restoreDatabaseCopy(database).restored)
        boxes_.tell(this, catalog::lookup("Erro"),
                    catalog::lookup("Não foi possível recuperar a cópia da base de dados."),
                    ui::MessageIcon::Critical);
}

// An accepted server dialog loops back to databaseStep for another connection attempt. Cancelling
// it ends the program.
void TFormMain::serverStep() {
    if (dialogs_.configureServer(this)) {
        QTimer::singleShot(0, this, &TFormMain::databaseStep);
        return;
    }
    failStartUp(catalog::lookup("Base de dados não localizada. O programa será encerrado"),
                ui::MessageIcon::Critical, catalog::lookup("Erro"));
}

// Credentials on the command line replace the login dialog, and a wrong user or password ends
// start-up instead of falling back to the dialog. A missing password is tried as an empty string.
void TFormMain::loginStep() {
    const CommandLineItems items = parseCommandLine(startCommandLine_);
    if (items.user) {
        const auto accepted = db::confirmaLoginSenha(data_, *items.user, items.password.value_or(QString()));
        if (!accepted) {
            failStartUp(catalog::lookup("Parâmetros de acesso incorretos. O programa será encerrado."),
                        ui::MessageIcon::Information, catalog::lookup("Aviso"));
            return;
        }
        data_.setCurrentOperator(*accepted);
    } else if (!dialogs_.login(this)) {
        failStartUp(catalog::lookup("Usuário não informado. O programa será encerrado."),
                    ui::MessageIcon::Information, catalog::lookup("Aviso"));
        return;
    } else {
        // After the modal login dialog closes, the main window is activated again.
        activateWindow();
    }
    // From this point, receiveCommandLine starts handOverTimer_ for a new command line. Before it,
    // receiveCommandLine only stores the line.
    startedUp_ = true;
    db::registraHistorico(data_, db::HistoryEvent::Login, 0);
    const db::Profile profile = data_.currentOperator().profile;
    using db::ProgramFunction;
    // Menu actions follow the operator's profile, except fleet, which is enabled for every
    // profile.
    actions_.users->setEnabled(db::possuiAutorizacao(ProgramFunction::Operators, profile));
    actions_.clients->setEnabled(db::possuiAutorizacao(ProgramFunction::Clients, profile));
    actions_.history->setEnabled(db::possuiAutorizacao(ProgramFunction::History, profile));
    actions_.fleet->setEnabled(true);
    actions_.supervision->setEnabled(db::possuiAutorizacao(ProgramFunction::Supervision, profile));
    actions_.communicationSettings->setEnabled(
        db::possuiAutorizacao(ProgramFunction::CommunicationSettings, profile));
    status_.showOperator(data_.currentOperator().name);
    atualizaPainelOperacao();
    // Link options are read from the settings file before restartModem runs, because it passes
    // them to initialiseModem.
    linkOptions_ = link::linkOptionsFromSettings(data_.settingsFile());
    restartModem();
    carregaClienteReceptorIP();
    // The update check is optional and runs later on its own timer.
    if (dialogs_.updateCheck)
        QTimer::singleShot(kAuxiliaryDelayMs, this, [this] { dialogs_.updateCheck(this); });
}

// An enabled modem is initialised now, so that it is ready and can take a
// panel's call back; its states reach the status bar from the link.
void TFormMain::restartModem() {
    // applyModemSettings decides whether the modem starts. When it is disabled, the status bar
    // shows no modem state.
    if (applyModemSettings().modemEnabled) {
        atualizaStatusModem(link::ModemStateCode::Initialising);
        link_->initialiseModem(connection_, linkOptions_);
    } else {
        atualizaStatusModem(std::nullopt);
    }
}

// Receives a later start's command line. The window is brought to the front in every case, but
// while start-up is still running the line is only stored in commandLine_.
void TFormMain::receiveCommandLine(const QString& joined) {
    commandLine_ = joined;
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
    if (startedUp_) handOverTimer_.start();
}

} // namespace vxp::shell
