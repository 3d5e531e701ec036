#pragma once
// The client editor (TFormEdCliente): identification, telephones, how the
// panel is reached and its remote password, for a new or an existing client.
// The stored password is never shown: empty password boxes keep it.
#include "ui/message_boxes.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace vxp::db {
class DataModule;
}

namespace vxp::app {

class ClientPhoneGroup;

class TFormEdCliente final : public QDialog {
    Q_OBJECT
  public:
    explicit TFormEdCliente(db::DataModule& data, ui::MessageBoxes boxes = ui::standardMessageBoxes(),
                            QWidget* parent = nullptr);

    // Empty boxes, port 9009, account 0, automatic download ticked.
    void startNew();
    // The stored client; false when it is no longer there.
    bool load(int code);

    // After OK: the client's code (the new one after an insert), its trimmed
    // description and customer name, and the model code stored.
    int savedCode() const { return code_; }
    QString description() const;
    QString customer() const;
    int model() const;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* identificationGroup();
    QWidget* connectionGroup();
    QWidget* passwordGroup();
    // The receiver list: none, "Criar novo receptor IP", then every receiver;
    // the one with the code is chosen.
    void fillReceivers(int receiverCode);
    void receiverChosen(int index);
    void createReceiver();
    void setStoredPassword(const QString& storedPassword);
    void confirm(); // &Ok: checks and saves, stays open on a refusal

    db::DataModule& data_;
    ui::MessageBoxes boxes_;
    QLineEdit* description_;
    QLineEdit* customer_;
    QLineEdit* address_;
    QLineEdit* number_;
    QLineEdit* district_;
    QLineEdit* postalCode_;
    QLineEdit* town_;
    QLineEdit* contact_;
    QLineEdit* email_;
    ClientPhoneGroup* phones_;
    QComboBox* model_;
    QLineEdit* phone_;
    QLineEdit* ipAddress_;
    QLineEdit* port_;
    QComboBox* receiver_;
    QLineEdit* account_;
    QCheckBox* sendMonitoringCode_;
    QLineEdit* monitoringCode_;
    QCheckBox* autoDownload_;
    QLineEdit* mac_;
    QLabel* currentLabel_;
    QLineEdit* currentPassword_;
    QLineEdit* newPassword_;
    QLineEdit* confirmation_;
    int code_ = 0;
    QString storedPassword_;
};

} // namespace vxp::app
