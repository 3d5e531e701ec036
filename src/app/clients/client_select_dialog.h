#pragma once
// The client selection (TFormBuscaCliente): the operator picks the client to
// work on. Clients someone has open are ticked in "Em uso", kept up to date
// while the dialog is shown, and cannot be picked.
#include "ui/message_boxes.h"

#include <QDialog>

#include <chrono>

class QLineEdit;
class QRadioButton;
class QTableWidget;
class QTimer;

namespace vxp::db {
class DataModule;
}

namespace vxp::ui {
class GridFindDialog;
} // namespace vxp::ui

namespace vxp::app {

class TFormBuscaCliente final : public QDialog {
    Q_OBJECT
  public:
    explicit TFormBuscaCliente(db::DataModule& data, ui::MessageBoxes boxes = ui::standardMessageBoxes(),
                               QWidget* parent = nullptr);

    // Clears the filter, lists every client ordered by description and
    // selects the one opened last (the first row when it is not there).
    void refresh(int lastOpenedClient);

    // How often the in-use marks are read again while the dialog is shown
    // (5 s); the first reading comes 100 ms after showing.
    void setRefreshInterval(std::chrono::milliseconds interval);

    // The row chosen with OK.
    int chosenCode() const { return chosenCode_; }
    QString chosenDescription() const { return chosenDescription_; }
    QString chosenCustomer() const { return chosenCustomer_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void refreshInUse(); // reads the in-use registry into "Em uso"
    void applyFilter();
    void confirm(); // &Ok, Enter, double click
    void search();  // &Buscar

    db::DataModule& data_;
    ui::MessageBoxes boxes_;
    QTableWidget* grid_;
    QRadioButton* byDescription_;
    QRadioButton* byCustomer_;
    QLineEdit* filter_;
    QTimer* inUseTimer_;
    std::chrono::milliseconds refreshInterval_{5000};
    ui::GridFindDialog* find_ = nullptr; // made at the first search
    int chosenCode_ = 0;
    QString chosenDescription_;
    QString chosenCustomer_;
};

} // namespace vxp::app
