#pragma once
// The rights check of a main-window button, with its message box.
#include "db/access_rights.h"
#include "ui/message_boxes.h"

namespace vxp::db {
class DataModule;
}

namespace vxp::app {

// Whether the operator logged in may use the function. Refused silently while
// nobody is logged in; refused with the box "Erro" for a profile without its
// right.
bool mayUseButton(db::DataModule& data, db::ProgramFunction function, const ui::MessageBoxes& boxes,
                  QWidget* parent);

} // namespace vxp::app
