#pragma once
// The "Senhas" page and, for models 52 and 65, the "Senhas 4P" page: one
// widget over the password grid of the copy's layout.
#include "editor/passwords/passwords_table_model.h"

#include <QWidget>

class QTableView;

namespace vxp::editor {

class PasswordsPage final : public QWidget {
    Q_OBJECT
  public:
    PasswordsPage(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent = nullptr);

    // CarregaPaginaSenhas; the 6-digit option as "Geral 1" holds it in the copy.
    void load();
    // The password check; on a repeated password the grid selects the first
    // of the rows that share it.
    std::optional<PasswordProblem> check();
    void save(); // SalvaPaginaSenhas, after check() passed
    void setReadOnly();
    void setMarking(bool on) { model_.setMarking(on); }
    void commitPendingEdit();
    // "Senha com 6 dígitos" clicked on "Geral 1": the passwords take the new
    // length at once.
    void setSixDigits(bool sixDigits);

    PasswordTableModel& grid() { return model_; }

  signals:
    void changed();

  private:
    WorkingCopy& copy_;
    PasswordTableModel model_;
    QTableView* view_;
};

// "Senha com 6 dígitos" of "Geral 1".
inline constexpr int kSixDigitAddress = 675;
inline constexpr int kSixDigitBit = 4;

} // namespace vxp::editor
