#pragma once
// The find dialog over a grid (the &Buscar button of the lists): each search
// selects the next cell holding the text, or says that there is none.
#include "ui/grid_search.h"
#include "ui/message_boxes.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QTableWidget;

namespace vxp::ui {

class GridFindDialog final : public QDialog {
    Q_OBJECT
  public:
    GridFindDialog(QTableWidget& grid, MessageBoxes boxes, QWidget* parent = nullptr);

  private:
    void findNext();

    QTableWidget& grid_;
    MessageBoxes boxes_;
    QLineEdit* text_;
    QCheckBox* wholeWord_;
    QCheckBox* matchCase_;
    GridSearch search_;
};

} // namespace vxp::ui
