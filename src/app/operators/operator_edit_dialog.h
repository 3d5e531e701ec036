#pragma once
// The operator editor (TFormEdUsuario): name, login, password and profile of
// a new or an existing operator. It never shows a stored password: an empty
// password box keeps the stored one. A password is stored only when its
// confirmation repeats it.
#include "db/profile.h"
#include "ui/message_boxes.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace vxp::db {
class DataModule;
}

namespace vxp::app {

class TFormEdUsuario final : public QDialog {
    Q_OBJECT
  public:
    explicit TFormEdUsuario(db::DataModule& data, ui::MessageBoxes boxes = ui::standardMessageBoxes(),
                            QWidget* parent = nullptr);

    // Empty boxes and profile Operador, for a new operator.
    void startNew();
    // The stored operator; false when it is no longer there.
    bool load(int code);

    // The operator's code after OK (the new one after an insert).
    int code() const { return code_; }
    QString name() const;
    QString login() const;
    db::Profile profile() const;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void confirm(); // &Ok: checks and saves, stays open on a refusal

    db::DataModule& data_;
    ui::MessageBoxes boxes_;
    QLineEdit* name_;
    QLineEdit* login_;
    QLineEdit* password_;
    QLineEdit* confirmation_;
    QComboBox* profile_;
    int code_ = 0;
    // The profile of an operator the list does not offer (Monitor, or the
    // Monitor's for a stored number that names no profile): kept unless
    // another one is chosen.
    db::Profile storedProfile_ = db::Profile::Operador;
};

} // namespace vxp::app
