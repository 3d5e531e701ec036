/*
 * Builds what both range dialogs share: number boxes limited to four digits, the &Ok and &Cancelar
 * row above the "Usuário(s)" row, and the information box that shows a refusal.
 */
#include "editor/users/users_range_controls.h"

#include "catalog/language.h"
#include "ui/dialog_layout.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace vxp::editor {

QLineEdit* userNumberBox(QWidget* parent, const char* objectName) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(objectName));
    box->setMaxLength(4);
    // Accepts empty text or up to four digits, so "12a" or "-1" cannot be typed; 9999 still gets
    // through and the range rules refuse it later.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), box));
    return box;
}

QVBoxLayout* layOutRangeDialog(QDialog* dialog, QLineEdit* first, QLineEdit* last,
                               std::function<void()> confirm) {
    auto* ok = ui::dialogButton(dialog, catalog::lookup("&Ok"), "ok");
    auto* cancel = ui::dialogButton(dialog, catalog::lookup("&Cancelar"), "cancel");
    // &Ok does not accept the dialog by itself; confirm decides. The dialog is the connection's
    // context, so the connection ends with the dialog.
    QObject::connect(ok, &QPushButton::clicked, dialog, std::move(confirm));
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(catalog::displayText("Usuário(s)"), dialog));
    row->addWidget(first);
    row->addWidget(new QLabel(QStringLiteral("-"), dialog));
    row->addWidget(last);

    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(ui::buttonRow({ok, cancel}, {}));
    layout->addLayout(row);
    // Callers add widgets below the range row, as the add dialog does with its settings group.
    return layout;
}

bool passesRangeCheck(const ui::MessageBoxes& boxes, QWidget* dialog, const QString& refusal) {
    // An empty refusal means the range broke no rule.
    if (refusal.isEmpty()) return true;
    boxes.tell(dialog, catalog::lookup("Aviso"), refusal, ui::MessageIcon::Information);
    return false;
}

} // namespace vxp::editor
