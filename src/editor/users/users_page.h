#pragma once
// The large panel's "Senhas" page: the user grid with "&Novo" and "&Apagar"
// (and the Insert and Delete keys), which add and remove ranges of numbered
// users through TFormEdUsuarioORX and TFormDelUsuarioORX.
#include "editor/page_kit/configuration_page.h"
#include "editor/users/users_table_model.h"
#include "ui/message_boxes.h"

class QPushButton;
class QTableView;

namespace vxp::editor {

class UserPasswordsPage final : public ConfigurationPage {
    Q_OBJECT
  public:
    UserPasswordsPage(WorkingCopy& copy, const WorkingCopy& reference,
                      ui::MessageBoxes boxes = ui::standardMessageBoxes(), QWidget* parent = nullptr);

    void load() override;
    void save() override;
    void loadColours() override {}
    void setReadOnly() override;
    void commitPendingEdit() override;

    // VerificaPaginaSenhas: the first problem as its message, or an empty text.
    QString check() const { return verificaPaginaSenhas(model_.page()); }

    void btnInserirClick();
    void btnApagarClick();

  signals:
    // The numbered users changed: the PGM user grids follow them.
    void usersChanged();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void enableButtons();

    ui::MessageBoxes boxes_;
    UsersTableModel model_;
    QTableView* view_;
    QPushButton* novo_;
    QPushButton* apagar_;
    bool readOnly_ = false;
};

} // namespace vxp::editor
