#pragma once
// The backup list (TFormBuscaBackup): the operator picks an older stored
// configuration or names version of the open client to look at, or deletes
// one that is not worth keeping.
#include "db/backup_versions.h"
#include "ui/message_boxes.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QPushButton;
class QTableWidget;

namespace vxp::db {
class DataModule;
}
namespace vxp::ui {
class ResultLine;
}

namespace vxp::app {

struct ChosenBackup {
    int code = 0; // CFG_CODIGO or MSG_CODIGO
    QString dateText;
    db::BackupKind kind = db::BackupKind::Configuration;
};

class TFormBuscaBackup final : public QDialog {
    Q_OBJECT
  public:
    explicit TFormBuscaBackup(db::DataModule& data, ui::MessageBoxes boxes = ui::standardMessageBoxes(),
                              QWidget* parent = nullptr);

    // Lists the client's backups and selects the first; &Ok is enabled only
    // when there is one to choose.
    void carregaConfiguracoesBackup(int clientCode);

    // The row chosen with &Ok.
    const ChosenBackup& chosen() const { return chosen_; }

  private:
    void applyKindFilter();
    void confirm();        // &Ok, Enter
    void deleteSelected(); // "Excluir registro", Delete

    db::DataModule& data_;
    ui::MessageBoxes boxes_;
    QTableWidget* grid_;
    QComboBox* kindFilter_;
    QPushButton* ok_;
    ui::ResultLine* result_; // what the last deletion removed
    int client_ = 0;
    ChosenBackup chosen_;
};

} // namespace vxp::app
