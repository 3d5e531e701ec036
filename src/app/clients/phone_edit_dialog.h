#pragma once
// The telephone editor (TFormEdFone): one number of a client with its type.
#include "ui/message_boxes.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace vxp::app {

class TFormEdFone final : public QDialog {
    Q_OBJECT
  public:
    explicit TFormEdFone(ui::MessageBoxes boxes = ui::standardMessageBoxes(), QWidget* parent = nullptr);

    // An empty number of type Residencial.
    void startNew();
    void load(const QString& number, int kind);

    QString number() const; // trimmed
    int kind() const;       // TEL_TIPO: 0 Residencial, 1 Comercial, 2 Celular

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void confirm(); // &Ok: refuses an empty number and stays open

    ui::MessageBoxes boxes_;
    QLineEdit* number_;
    QComboBox* kind_;
};

// The hint of the boxes that take a number to dial.
QString dialPauseHint();

} // namespace vxp::app
