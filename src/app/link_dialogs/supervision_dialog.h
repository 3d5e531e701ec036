#pragma once
// The edit-lock supervision (TFormSupervisao): lists the clients operators
// have open and lets a supervisor release one, for example after the
// workstation that held it crashed.
#include "ui/message_boxes.h"

#include <QDialog>

#include <chrono>

class QTableWidget;
class QTimer;

namespace vxp::ui {
class ResultLine;
}
namespace vxp::db {
class DataModule;
struct InUseEntry;
} // namespace vxp::db

namespace vxp::app {

class TFormSupervisao final : public QDialog {
    Q_OBJECT
  public:
    explicit TFormSupervisao(db::DataModule& data, ui::MessageBoxes boxes = ui::standardMessageBoxes(),
                             QWidget* parent = nullptr);

    // How often the list is read again while the dialog is shown (10 s); the
    // first reading comes 100 ms after showing.
    void setRefreshInterval(std::chrono::milliseconds interval);

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void refresh();         // reads the in-use registry into the grid
    void releaseSelected(); // &Liberar
    void fillRow(int row, const db::InUseEntry& entry);

    db::DataModule& data_;
    ui::MessageBoxes boxes_;
    QTableWidget* grid_;
    QTimer* refreshTimer_;
    ui::ResultLine* result_; // what the last release freed
    std::chrono::milliseconds refreshInterval_{10000};
};

} // namespace vxp::app
