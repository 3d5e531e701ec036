#pragma once
// The server dialog (TFormConfigBD): which computer runs the database server.
// OK tries the server with the program's account first and keeps the name
// (Server, with Adv switched off) only when the server answers.
#include "ui/message_boxes.h"

#include <QDialog>
#include <QString>

class QLineEdit;

namespace vxp::db {
class DataModule;
}

namespace vxp::app {

class TFormConfigBD final : public QDialog {
    Q_OBJECT
  public:
    explicit TFormConfigBD(db::DataModule& data, ui::MessageBoxes boxes = ui::standardMessageBoxes(),
                           QWidget* parent = nullptr);

    // After OK: whether the chosen computer is another than the one shown.
    bool serverChanged() const { return serverChanged_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void confirm(); // &Ok: stays open while the server cannot be reached or the choice not kept

    db::DataModule& data_;
    ui::MessageBoxes boxes_;
    QLineEdit* server_;
    QString shown_;
    bool serverChanged_ = false;
};

} // namespace vxp::app
