/*
 * Builds the "Remover usuário(s)" dialog with a first and a last number box, the first seeded from
 * the selected row's first cell. &Ok accepts only when removeRangeRefusal finds the numbers valid
 * and present, and the caller then reads range from the boxes.
 */
#include "editor/users/users_remove_dialog.h"

#include "catalog/language.h"
#include "editor/users/users_range_controls.h"

#include <QLineEdit>

namespace vxp::editor {

using catalog::lookup;

TFormDelUsuarioORX::TFormDelUsuarioORX(std::set<int> present, const QString& selectedCell,
                                       ui::MessageBoxes boxes, QWidget* parent)
    : QDialog(parent), present_(std::move(present)), boxes_(std::move(boxes)),
      first_(userNumberBox(this, "first")), last_(userNumberBox(this, "last")) {
    setWindowTitle(lookup("Remover usuário(s)"));
    // A fixed row's name leaves the box empty for the operator to fill.
    first_->setText(firstNumberBoxText(selectedCell));
    layOutRangeDialog(this, first_, last_, [this] { confirm(); });
}

UserRange TFormDelUsuarioORX::range() const {
    return userRangeOf(first_->text(), last_->text());
}

void TFormDelUsuarioORX::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Focus is set after the base showEvent so the first box has it when the dialog opens.
    first_->setFocus();
}

void TFormDelUsuarioORX::confirm() {
    if (passesRangeCheck(boxes_, this, removeRangeRefusal(first_->text(), last_->text(), present_))) accept();
}

} // namespace vxp::editor
