/*
 * Checks the logged-in operator against the level the function needs, shows any message the check
 * returns, and returns whether access is allowed.
 */
#include "app/operators/rights_check.h"

#include "catalog/language.h"
#include "db/data_module.h"

namespace vxp::app {

bool mayUseButton(db::DataModule& data, db::ProgramFunction function, const ui::MessageBoxes& boxes,
                  QWidget* parent) {
    const db::RightsCheck check = db::checkRights(db::requiredLevel(function), data.currentOperator());
    if (!check.message.isEmpty())
        boxes.tell(parent, catalog::lookup("Erro"), check.message, ui::MessageIcon::Information);
    return check.allowed;
}

} // namespace vxp::app
