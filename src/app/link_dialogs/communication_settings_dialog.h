#pragma once
// The communication settings (TFormConfig): longest connection, telephone
// modem, serial cable and the IP receivers panels are reached through. The
// modem and cable settings are written on OK; the receiver list is written at
// once by its own buttons.
#include "ui/message_boxes.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace vxp::db {
class DataModule;
}
namespace vxp::ui {
class ResultLine;
}

namespace vxp::app {

class TFormConfig final : public QDialog {
    Q_OBJECT
  public:
    explicit TFormConfig(db::DataModule& data, ui::MessageBoxes boxes = ui::standardMessageBoxes(),
                         QWidget* parent = nullptr);

    // Where the names of the present serial ports ("COM3", ...) come from;
    // the system's ports and the settings file's COM keys unless set.
    void setSerialPortSource(std::function<QStringList()> ports);

    // Fills both port lists and loads the modem, cable and duration fields.
    void carregaConfig();
    // Fills the receiver list.
    void carregaItens();
    // Checks and writes the modem and cable settings; tells the operator why
    // not and returns false when they were not written.
    bool salvaEdicao();

  private:
    QGroupBox* connectionGroup();
    QGroupBox* serialGroup();
    QGroupBox* modemGroup();
    QGroupBox* receiverGroup();
    void lePortasSeriais();
    void modemKindChosen(int index);
    void enableFields();
    void confirm(); // &Ok

    void startNew();       // &Novo, Insert
    void editSelected();   // &Editar, Enter, double click
    void deleteSelected(); // &Apagar, Delete
    // The selected receiver row; -1 when there is none.
    int selectedRow() const;

    db::DataModule& data_;
    ui::MessageBoxes boxes_;
    std::function<QStringList()> serialPorts_;
    QSpinBox* duration_;
    QCheckBox* serialEnabled_;
    QComboBox* serialPort_;
    QCheckBox* modemEnabled_;
    QComboBox* modemPort_;
    QComboBox* modemKind_;
    QLineEdit* initString_;
    QTableWidget* grid_;
    QPushButton* remove_;
    QPushButton* edit_;
    ui::ResultLine* result_; // what the last deletion removed
};

} // namespace vxp::app
