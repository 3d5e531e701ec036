#pragma once
// The client list (TFormClientes): every client, and adding, editing and
// deleting them through the client editor.
#include "ui/message_boxes.h"

#include <QDialog>

#include <functional>

class QPushButton;
class QTableWidget;

namespace vxp::db {
class DataModule;
}

namespace vxp::ui {
class GridFindDialog;
class ResultLine;
} // namespace vxp::ui

namespace vxp::app {

class TFormClientes final : public QDialog {
    Q_OBJECT
  public:
    explicit TFormClientes(db::DataModule& data, ui::MessageBoxes boxes = ui::standardMessageBoxes(),
                           QWidget* parent = nullptr);

    // Loads every client, ordered by description, and selects the one with
    // code (the first row when it is not there).
    void load(int selectCode);

    // Runs after a new client was saved, before the list is loaded again:
    // the main window stores the default images of the client's model.
    std::function<void(int clientCode, int model)> onClientCreated;

  private:
    void startNew();          // &Novo, Insert
    void editSelected();      // &Editar, Enter, double click
    void deleteSelected();    // &Apagar, Delete
    void search();            // &Buscar
    int selectedCode() const; // 0 when no row is selected

    db::DataModule& data_;
    ui::MessageBoxes boxes_;
    QTableWidget* grid_;
    QPushButton* remove_;
    QPushButton* edit_;
    ui::ResultLine* result_;             // what the last deletion removed
    ui::GridFindDialog* find_ = nullptr; // made at the first search
};

} // namespace vxp::app
