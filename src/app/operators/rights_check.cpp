#include "app/operators/rights_check.h"

#include "catalog/language.h"
#include "db/access_rights.h"
#include "db/data_module.h"

namespace vxp::app {

bool mayUseButton(db::DataModule& data, int requiredLevel, const ui::MessageBoxes& boxes, QWidget* parent) {
    const db::RightsCheck check = db::checkRights(requiredLevel, data.currentOperator());
    if (!check.message.isEmpty())
        boxes.tell(parent, catalog::lookup("Erro"), check.message, ui::MessageIcon::Information);
    return check.allowed;
}

} // namespace vxp::app
