/*
 * Lays out a database dialog as its group box above a right-aligned Cancelar/Ok row. Only Cancel
 * is wired here; the caller connects the returned Ok.
 */
#include "ui/group_dialog_layout.h"

#include "catalog/language.h"
#include "ui/dialog_layout.h"

#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace vxp::ui {

QPushButton* layOutGroupDialog(QDialog* dialog, QGroupBox* group) {
    auto* ok = dialogButton(dialog, catalog::lookup("&Ok"), "ok");
    auto* cancel = dialogButton(dialog, catalog::lookup("&Cancelar"), "cancel");
    ok->setDefault(true);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);

    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(group);
    layout->addLayout(buttonRow({}, {cancel, ok}));
    // Comes after the layout is installed, because keepTitleVisible needs the dialog already laid
    // out in a box.
    keepTitleVisible(dialog);
    return ok;
}

} // namespace vxp::ui
