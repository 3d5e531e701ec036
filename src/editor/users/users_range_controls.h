#pragma once
// What the two user-range dialogs share: the "&Ok" and "&Cancelar" buttons
// above the "Usuário(s)" row of a first and a last number box, and the
// refusal box of their &Ok.
#include "ui/message_boxes.h"

#include <QString>

#include <functional>

class QDialog;
class QLineEdit;
class QVBoxLayout;
class QWidget;

namespace vxp::editor {

// A box of up to four digits.
QLineEdit* userNumberBox(QWidget* parent, const char* objectName);

// Lays out the buttons and the "Usuário(s)" row (first box, "-", last box)
// and returns the layout for what follows them. &Ok runs confirm, &Cancelar
// rejects.
QVBoxLayout* layOutRangeDialog(QDialog* dialog, QLineEdit* first, QLineEdit* last,
                               std::function<void()> confirm);

// Shows a refusal in a box with the caption "Aviso"; true when there was none.
bool passesRangeCheck(const ui::MessageBoxes& boxes, QWidget* dialog, const QString& refusal);

} // namespace vxp::editor
