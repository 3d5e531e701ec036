/*
 * Supplies the program's MessageBoxes as modal QMessageBox dialogs that are widened to show their
 * titles, and maps the link's message icons onto this module's icons.
 */
#include "ui/message_boxes.h"

#include "ui/dialog_layout.h"

#include <QMessageBox>

namespace vxp::ui {
namespace {

QMessageBox::Icon boxIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::Information:
        // Information falls through to the shared return below, which also covers any value
        // outside the enum.
        break;
    }
    return QMessageBox::Information;
}

} // namespace

MessageBoxes standardMessageBoxes() {
    return {[](QWidget* parent, const QString& caption, const QString& text, MessageIcon icon) {
                QMessageBox box(boxIcon(icon), caption, text, QMessageBox::Ok, parent);
                keepTitleVisible(&box);
                box.exec();
            },
            [](QWidget* parent, const QString& caption, const QString& question) {
                QMessageBox box(QMessageBox::Question, caption, question, QMessageBox::Yes | QMessageBox::No,
                                parent);
                keepTitleVisible(&box);
                // Any result other than Yes counts as false.
                return box.exec() == QMessageBox::Yes;
            }};
}

MessageIcon boxIconOf(link::MessageIcon icon) {
    switch (icon) {
    case link::MessageIcon::Warning:
        return MessageIcon::Warning;
    case link::MessageIcon::Error:
        // The link's Error is shown as a critical box.
        return MessageIcon::Critical;
    case link::MessageIcon::Information:
        break;
    }
    return MessageIcon::Information;
}

} // namespace vxp::ui
