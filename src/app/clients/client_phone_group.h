#pragma once
// The group " Telefones " of the client editor: the client's numbers with
// their types, added, edited and removed through the telephone editor.
#include "db/clients.h"
#include "ui/message_boxes.h"

#include <QGroupBox>

class QPushButton;
class QTableWidget;

namespace vxp::app {

class ClientPhoneGroup final : public QGroupBox {
    Q_OBJECT
  public:
    explicit ClientPhoneGroup(ui::MessageBoxes boxes, QWidget* parent = nullptr);

    void setTelephones(const QList<db::Telephone>& telephones);
    QList<db::Telephone> telephones() const;

  private:
    void startNew();       // &Novo: a new last row
    void editSelected();   // &Editar: replaces the selected row
    void deleteSelected(); // &Apagar: after a Yes
    void fillRow(int row, const db::Telephone& telephone);
    void updateButtons();

    ui::MessageBoxes boxes_;
    QTableWidget* grid_;
    QPushButton* remove_;
    QPushButton* edit_;
};

} // namespace vxp::app
