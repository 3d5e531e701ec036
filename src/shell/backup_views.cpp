// Stored versions opened beside the current ones: a read-only editor of an
// older configuration with its differences coloured and listed beside it, a
// read-only names page of older names; and copying the open one over what is
// being edited.
#include "shell/main_window.h"

#include "app/report/differences_list.h"
#include "app/report/setting_locator.h"
#include "app/report/working_copy_differences.h"
#include "catalog/language.h"
#include "db/data_module.h"
#include "db/history.h"
#include "editor/core/working_copy.h"
#include "editor/frame/programming_frame.h"
#include "names/names_frame.h"

#include <QAction>
#include <QLayout>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vxp::shell {

namespace {
QString backupCaption(const QString& kind, const QString& dateText) {
    return kind + QLatin1Char(' ') + dateText;
}
} // namespace

// The stored configuration's pages on the left, its "Diferenças" on the
// right; both are the open client's and join the splitter when a version
// opens.
void TFormMain::buildBackupConfigurationPage() {
    auto* splitter = new QSplitter(Qt::Horizontal, pages_.backupConfiguration);
    splitter->setObjectName(QStringLiteral("backupSplitter"));
    splitter->setChildrenCollapsible(false);
    auto* pane = new QWidget(splitter);
    pane->setObjectName(QStringLiteral("backupEditorPane"));
    new QVBoxLayout(pane);
    pane->layout()->setContentsMargins(0, 0, 0, 0);
    splitter->addWidget(pane);
    splitter->setStretchFactor(0, 1);
    pages_.backupConfiguration->layout()->addWidget(splitter);
}

// BtnBackupClick: the backup list, then the chosen version in its view.
void TFormMain::btnBackupClick() {
    showResult({});
    if (!workspace_ || !editsConfiguration(data_.currentOperator().profile) || !dialogs_.chooseBackup) return;
    const auto chosen = dialogs_.chooseBackup(this, workspace_->code);
    if (!chosen) return;
    if (chosen->kind == db::BackupKind::Names)
        openNamesBackup(*chosen);
    else
        openConfigurationBackup(*chosen);
    actions_.restoreBackup->setEnabled(true);
    actions_.restoreBackup->setVisible(true);
}

void TFormMain::openConfigurationBackup(const app::ChosenBackup& chosen) {
    ClientWorkspace& client = *workspace_;
    BackupView& backup = client.backup;
    pages_.setCaption(pages_.backupConfiguration,
                      backupCaption(catalog::lookup("Programação"), chosen.dateText));
    pages_.setShown(pages_.backupConfiguration, true);
    if (!backup.editor) {
        backup.copy = std::make_unique<editor::WorkingCopy>(client.copy->model(), client.copy->firmware());
        backup.editor = std::make_unique<editor::TFrameProgramacao>(data_, *backup.copy, *client.copy,
                                                                    pages_.backupConfiguration);
        backup.editor->setObjectName(QStringLiteral("backupEditor"));
        placeScrolled(*pages_.backupConfiguration->findChild<QWidget*>(QStringLiteral("backupEditorPane")),
                      *backup.editor);
        backup.editor->iniciaFrame();
        backup.editor->desabilitaEdicao();
    }
    backup.copy->setFirmware(client.copy->firmware());
    backup.editor->setMarking(true);
    backup.editor->show();
    backup.editor->setClient(client.code);
    backup.editor->lerConfiguracoes(chosen.code);
    backup.editor->carregaPaginas(0);
    backup.editor->carregaCoresPaginas();
    backup.configurationCode = chosen.code;
    showBackupDifferences();
    // The list as wide as its rows need, up to a third of the window; the
    // pages take the rest, and what a resize adds or takes.
    auto* splitter = pages_.backupConfiguration->findChild<QSplitter*>(QStringLiteral("backupSplitter"));
    const int listWidth = std::min(backup.differences->sizeHint().width(), width() / 3);
    splitter->setSizes({splitter->width() - listWidth, listWidth});
    db::registraHistorico(data_, db::HistoryEvent::DifferencesShown, backup.configurationCode);
    pages_.bringForward(pages_.backupConfiguration);
}

// "Diferenças" beside the stored version: what its red marking marks, in
// words; a double click shows the setting in the stored version's pages.
void TFormMain::showBackupDifferences() {
    BackupView& backup = workspace_->backup;
    if (!backup.differences) {
        auto* splitter = pages_.backupConfiguration->findChild<QSplitter*>(QStringLiteral("backupSplitter"));
        backup.differences = std::make_unique<app::DifferencesList>(splitter);
        backup.differences->setObjectName(QStringLiteral("backupDifferences"));
        splitter->addWidget(backup.differences.get());
        splitter->setStretchFactor(1, 0);
        connect(backup.differences.get(), &app::DifferencesList::settingChosen, this,
                [this](const QString& page, const QString& setting, const QString& item) {
                    app::showSetting(*workspace_->backup.editor, page, setting, item);
                });
    }
    backup.differences->setDifferences(app::workingCopyDifferences(*backup.copy, *workspace_->copy));
}

void TFormMain::openNamesBackup(const app::ChosenBackup& chosen) {
    ClientWorkspace& client = *workspace_;
    BackupView& backup = client.backup;
    pages_.setCaption(pages_.backupNames, backupCaption(catalog::lookup("Mensagens"), chosen.dateText));
    pages_.setShown(pages_.backupNames, true);
    if (!backup.names) {
        backup.names = std::make_unique<names::TFrameMensagens>(data_, boxes_, pages_.backupNames);
        backup.names->setObjectName(QStringLiteral("backupNamesFrame"));
        pages_.backupNames->layout()->addWidget(backup.names.get());
    }
    backup.names->setModel(client.model);
    backup.names->iniciaPaginaMensagens();
    backup.names->show();
    backup.names->setClient(client.code);
    backup.names->lerMensagens(chosen.code);
    backup.names->iniciaPaginaMensagens();
    backup.names->carregaPaginaMensagens();
    backup.names->desabilitaEdicao();
    backup.namesCode = chosen.code;
    pages_.bringForward(pages_.backupNames);
}
// BtnRecuperarBackupClick: the open stored version replaces what is being
// edited; it is stored by the next save and reaches the panel by an upload.
void TFormMain::btnRecuperarBackupClick() {
    showResult({});
    const bool configuration = pages_.current(pages_.backupConfiguration);
    const QString question =
        configuration
            ? catalog::lookup("A configuração de backup em aberto será gravada sobre a configuração atual "
                              "sobrepondo as informações em edição.") +
                  QStringLiteral("\r\r") +
                  catalog::lookup(
                      "Não será possível recuperar as informações da configuração atualmente em edição") +
                  QStringLiteral("\r\r") + catalog::lookup("Confirma recuperação da configuração de backup") +
                  QStringLiteral(" ?")
            : catalog::lookup("As mensagens de backup em aberto serão gravadas sobre as mensagens atuais "
                              "sobrepondo as informações em edição.") +
                  QStringLiteral("\r\r") +
                  catalog::lookup("Não será possível recuperar as mensagens atualmente em edição") +
                  QStringLiteral("\r\r") + catalog::lookup("Confirma recuperação das mensagens de backup") +
                  QStringLiteral(" ?");
    if (!boxes_.ask(this, catalog::lookup("Confirmação"), question)) return;
    if (!workspace_) return;
    ClientWorkspace& client = *workspace_;
    BackupView& backup = client.backup;
    if (configuration) {
        if (!backup.editor) return;
        if (!(*backup.copy == *client.copy)) client.editor->setConfigurationChanged();
        *client.copy = *backup.copy;
        client.editor->carregaPaginas(0);
        client.editor->carregaCoresPaginas();
        db::registraHistorico(data_, db::HistoryEvent::BackupRestored, backup.configurationCode);
        backup.editor->carregaCoresPaginas();
        showBackupDifferences();
        return;
    }
    if (!backup.names) return;
    client.names->copyRecordFrom(*backup.names);
    db::registraHistorico(data_, db::HistoryEvent::NamesRestored, backup.namesCode);
}

// "Recuperar backup" stays while either stored version is shown.
void TFormMain::updateRestoreButton() {
    const bool shown = pages_.shown(pages_.backupConfiguration) || pages_.shown(pages_.backupNames);
    actions_.restoreBackup->setEnabled(shown);
    actions_.restoreBackup->setVisible(shown);
}

} // namespace vxp::shell
