/*
 * Builds the prompts the program uses: tell shows a modal message box whose icon follows the
 * message's icon, and runModal runs the dialog with exec() and returns what exec() returns.
 */
#include "monitor/operator_prompts.h"

#include <QDialog>
#include <QMessageBox>

namespace vxp::monitor {

namespace {

QMessageBox::Icon boxIcon(link::MessageIcon icon) {
    switch (icon) {
    case link::MessageIcon::Warning:
        return QMessageBox::Warning;
    case link::MessageIcon::Error:
        return QMessageBox::Critical;
    case link::MessageIcon::Information:
        break;
    }
    // Information, and any value outside the three named cases, falls through to the information
    // icon.
    return QMessageBox::Information;
}

} // namespace

OperatorPrompts standardOperatorPrompts() {
    return {[](QWidget* parent, const link::LinkMessage& message) {
                QMessageBox box(boxIcon(message.icon), message.caption, message.text, QMessageBox::Ok,
                                parent);
                box.exec();
            },
            [](QDialog& dialog) { return dialog.exec(); }};
}

} // namespace vxp::monitor
