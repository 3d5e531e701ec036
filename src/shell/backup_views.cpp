// Stored versions opened beside the current ones: a read-only editor of an
// older configuration with its differences coloured, a read-only names page
// of older names; and copying the open one over what is being edited.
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
#include <QTabWidget>

namespace vxp::shell {

namespace {
QString backupCaption(const QString& kind, const QString& dateText) {
    return kind + QLatin1Char(' ') + dateText;
}
} // namespace

// BtnBackupClick: the backup list, then the chosen version in its view.
void TFormMain::btnBackupClick() {
    showResult({});
    if (client_ == 0 || !editsConfiguration(data_.currentOperator().profile) || !dialogs_.chooseBackup)
        return;
    const auto chosen = dialogs_.chooseBackup(this, client_);
    if (!chosen) return;
    if (chosen->kind == db::BackupKind::Names)
        openNamesBackup(*chosen);
    else
        openConfigurationBackup(*chosen);
    restoreBackup_->setEnabled(true);
    restoreBackup_->setVisible(true);
}

void TFormMain::openConfigurationBackup(const app::ChosenBackup& chosen) {
    if (!editor_ || !copy_) return;
    const int index = pages_->indexOf(backupConfigurationHolder_);
    pages_->setTabText(index, backupCaption(catalog::lookup("Programação"), chosen.dateText));
    pages_->setTabVisible(index, true);
    // A view of another model's client is made anew; the same model keeps it.
    if (!backupEditor_ || backupCopy_->model() != model_) {
        backupEditor_.reset();
        backupCopy_ = std::make_unique<editor::WorkingCopy>(model_, copy_->firmware());
        backupEditor_ = std::make_unique<editor::TFrameProgramacao>(data_, *backupCopy_, *copy_,
                                                                    backupConfigurationHolder_);
        placeScrolled(*backupConfigurationHolder_, *backupEditor_);
        backupEditor_->iniciaFrame();
        backupEditor_->desabilitaEdicao();
    }
    backupCopy_->setFirmware(copy_->firmware());
    backupEditor_->setMarking(true);
    backupEditor_->show();
    backupEditor_->setClient(client_);
    backupEditor_->lerConfiguracoes(chosen.code);
    backupEditor_->carregaPaginas(0);
    backupEditor_->carregaCoresPaginas();
    backupConfigurationCode_ = chosen.code;
    showBackupDifferences();
    db::registraHistorico(data_, db::HistoryEvent::DifferencesShown, backupConfigurationCode_);
    pages_->show();
    pages_->setCurrentIndex(index);
}

// "Diferenças" under the stored version: what its red marking marks, in
// words; a double click shows the setting in the stored version's pages.
void TFormMain::showBackupDifferences() {
    if (!backupDifferences_) {
        backupDifferences_ = new app::DifferencesList(backupConfigurationHolder_);
        backupConfigurationHolder_->layout()->addWidget(backupDifferences_);
        connect(backupDifferences_, &app::DifferencesList::settingChosen, this,
                [this](const QString& page, const QString& setting, const QString& item) {
                    if (backupEditor_) app::showSetting(*backupEditor_, page, setting, item);
                });
    }
    backupDifferences_->setDifferences(app::workingCopyDifferences(*backupCopy_, *copy_));
}

void TFormMain::openNamesBackup(const app::ChosenBackup& chosen) {
    const int index = pages_->indexOf(backupNamesHolder_);
    pages_->setTabText(index, backupCaption(catalog::lookup("Mensagens"), chosen.dateText));
    pages_->setTabVisible(index, true);
    if (!backupNames_) {
        backupNames_ = std::make_unique<names::TFrameMensagens>(data_, boxes_, backupNamesHolder_);
        backupNamesHolder_->layout()->addWidget(backupNames_.get());
    }
    backupNames_->setModel(model_);
    backupNames_->iniciaPaginaMensagens();
    backupNames_->show();
    backupNames_->setClient(client_);
    backupNames_->lerMensagens(chosen.code);
    backupNames_->iniciaPaginaMensagens();
    backupNames_->carregaPaginaMensagens();
    backupNames_->desabilitaEdicao();
    backupNamesCode_ = chosen.code;
    pages_->show();
    pages_->setCurrentIndex(index);
}

// BtnRecuperarBackupClick: the open stored version replaces what is being
// edited; it is stored by the next save and reaches the panel by an upload.
void TFormMain::btnRecuperarBackupClick() {
    showResult({});
    const bool configuration = pages_->currentWidget() == backupConfigurationHolder_;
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
    if (configuration) {
        if (!backupEditor_ || !editor_) return;
        if (!(*backupCopy_ == *copy_)) editor_->setConfigurationChanged();
        *copy_ = *backupCopy_;
        editor_->carregaPaginas(0);
        editor_->carregaCoresPaginas();
        db::registraHistorico(data_, db::HistoryEvent::BackupRestored, backupConfigurationCode_);
        backupEditor_->carregaCoresPaginas();
        showBackupDifferences();
        return;
    }
    if (!backupNames_ || !names_) return;
    names_->copyRecordFrom(*backupNames_);
    db::registraHistorico(data_, db::HistoryEvent::NamesRestored, backupNamesCode_);
}

// "Recuperar backup" stays while either stored version is shown.
void TFormMain::updateRestoreButton() {
    const bool shown = pages_->isTabVisible(pages_->indexOf(backupConfigurationHolder_)) ||
                       pages_->isTabVisible(pages_->indexOf(backupNamesHolder_));
    restoreBackup_->setEnabled(shown);
    restoreBackup_->setVisible(shown);
}

} // namespace vxp::shell
