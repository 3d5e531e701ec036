#pragma once
// The IP receiver editor (TFormEdRecIP): description, address and port of a
// relay server through which panels are reached by account.
#include "ui/message_boxes.h"

#include <QDialog>

class QLineEdit;

namespace vxp::db {
class DataModule;
}

namespace vxp::app {

class TFormEdRecIP final : public QDialog {
    Q_OBJECT
  public:
    explicit TFormEdRecIP(db::DataModule& data, ui::MessageBoxes boxes = ui::standardMessageBoxes(),
                          QWidget* parent = nullptr);

    // Empty boxes and port 9010; for the very first receiver a description
    // after this computer and the address 127.0.0.1.
    void startNew(bool firstReceiver);
    // The stored receiver; false when it is no longer there.
    bool load(int code);

    // After OK: the receiver's code (the new one after an insert) and its
    // description as stored.
    int savedCode() const { return code_; }
    QString description() const;

  private:
    void confirm(); // &Ok: checks and saves, stays open on a refusal
    void browse();  // asks for the name of the computer running the receiver

    db::DataModule& data_;
    ui::MessageBoxes boxes_;
    QLineEdit* description_;
    QLineEdit* address_;
    QLineEdit* port_;
    int code_ = 0;
};

} // namespace vxp::app
