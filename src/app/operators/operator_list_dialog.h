#pragma once
// The operator list (TFormUsuarios): every operator with its profile, and
// adding, editing and deleting them through the operator editor.
#include "db/profile.h"
#include "ui/message_boxes.h"

#include <QDialog>

#include <optional>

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

class TFormUsuarios final : public QDialog {
    Q_OBJECT
  public:
    explicit TFormUsuarios(db::DataModule& data, ui::MessageBoxes boxes = ui::standardMessageBoxes(),
                           QWidget* parent = nullptr);

    // Loads every operator, ordered by name, and selects the one with code
    // (the first row when it is not there).
    void load(int selectedCode);

  private:
    void startNew();       // &Novo, Insert
    void editSelected();   // &Editar, Enter, double click
    void deleteSelected(); // &Apagar, Delete
    void search();         // &Buscar
    // The selected row; -1 when there is none.
    int selectedRow() const;
    // An empty profile text for a stored number that names no profile.
    void fillRow(int row, int code, const QString& name, const QString& login,
                 std::optional<db::Profile> profile);

    db::DataModule& data_;
    ui::MessageBoxes boxes_;
    QTableWidget* grid_;
    QPushButton* remove_;
    QPushButton* edit_;
    ui::ResultLine* result_;             // what the last deletion removed
    ui::GridFindDialog* find_ = nullptr; // made at the first search
};

// Opens the operator list for the operator logged in, after the rights check
// of its main-window button; false when refused.
bool openOperatorList(db::DataModule& data, const ui::MessageBoxes& boxes, QWidget* parent = nullptr);

} // namespace vxp::app
