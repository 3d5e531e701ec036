#pragma once
// The look of the database dialogs: one titled group of fields above the
// buttons &Cancelar and &Ok.
class QDialog;
class QGroupBox;
class QPushButton;

namespace vxp::ui {

// Lays out dialog, whose title is set before, with group and the two buttons. Cancel (like Esc) rejects;
// OK is the default button, so Enter in a box presses it. Returns OK, whose
// click the dialog connects to what it confirms.
QPushButton* layOutGroupDialog(QDialog* dialog, QGroupBox* group);

} // namespace vxp::ui
