#pragma once
// The record grids of the dialogs: whole rows selected, nothing edited in
// place, the last column stretched.
#include <QStringList>

class QTableWidget;
class QWidget;

namespace vxp::ui {

// A grid with the (translated) column headers.
QTableWidget* recordGrid(QWidget* parent, const QStringList& headers, const char* objectName);

// After filling: each column as wide as its texts (the last one still
// stretched), and the grid kept at least as wide as its columns need, up to
// what a laptop screen holds, so no text is cut at the side.
void fitColumns(QTableWidget& grid);

// The row selected in the grid; -1 when there is none.
int selectedGridRow(const QTableWidget& grid);

} // namespace vxp::ui
