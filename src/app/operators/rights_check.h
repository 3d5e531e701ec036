#pragma once
// The rights check of a main-window button, with its message box.
#include "ui/message_boxes.h"

namespace vxp::db {
class DataModule;
}

namespace vxp::app {

// Whether the operator logged in reaches requiredLevel. Refused silently while
// nobody is logged in; refused with the box "Erro" for a profile too low.
bool mayUseButton(db::DataModule& data, int requiredLevel, const ui::MessageBoxes& boxes, QWidget* parent);

} // namespace vxp::app
