#pragma once
// The large panel's "Senhas" page: the user grid with "&Novo" and "&Apagar"
// (and the Insert and Delete keys), which add and remove ranges of numbered
// users through TFormEdUsuarioORX and TFormDelUsuarioORX.
#include "editor/page_kit/configuration_page.h"
#include "editor/users/users_table_model.h"
#include "ui/message_boxes.h"

#include <QStringList>

#include <optional>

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
    // The grid colours its own cells when they are drawn.
    void loadColours() override {}
    void setReadOnly() override;
    void setMarking(bool on) override;
    void commitPendingEdit() override;

    // VerificaPaginaSenhas, which must pass before the page is saved: the
    // first problem as its message, or nothing.
    std::optional<QString> validationProblem() const { return verificaPaginaSenhas(model_.page()); }
    // The first cell of every row, for the grids of the users' PGM outputs.
    QStringList userTitles() const { return userRowTitles(model_.page().users); }

    // "Senha com 6 dígitos" clicked on "Geral 1".
    void setSixDigits(bool sixDigits);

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
    QPushButton* addButton_;
    QPushButton* removeButton_;
    bool readOnly_ = false;
};

} // namespace vxp::editor
