/*
 * Builds the "Inserir usuário(s)" dialog: first and last number boxes, password and expiry boxes,
 * and one check box per UserPermission, three to a row. Leaving the last box enables the password
 * only while that box is empty. &Ok clears the password for a range, then checks the range against
 * the present numbers with addRangeRefusal, and only a range that passes accepts the dialog. The
 * caller then reads the result through range and settings.
 */
#include "editor/users/users_add_dialog.h"

#include "catalog/language.h"
#include "editor/users/users_range_controls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vxp::editor {
namespace {

using catalog::displayText;
using catalog::lookup;
using catalog::programText;

// Caption, object name and starting tick of one permission box. kPermissionBoxes is indexed by
// UserPermission, so settings() fills permissions in that order.
struct PermissionBox {
    const char* caption;
    const char* objectName;
    bool ticked;
};

// In the order of UserPermission.
constexpr PermissionBox kPermissionBoxes[kUserPermissions] = {
    {programText("Permite Ativar"), "permiteAtivar", true},
    {programText("Permite Desativar"), "permiteDesativar", true},
    {programText("Bypass"), "bypass", false},
    {programText("Stay"), "stay", false},
    {programText("Ronda"), "ronda", false},
    {programText("Partição A"), "partitionA", false},
    {programText("Partição B"), "partitionB", false},
    {programText("Partição C"), "partitionC", false},
    {programText("Partição D"), "partitionD", false},
    {programText("Partição E"), "partitionE", false},
    {programText("Partição F"), "partitionF", false},
    {programText("Partição G"), "partitionG", false},
    {programText("Partição H"), "partitionH", false},
    {programText("Permanente"), "permanente", true},
};

// Box i goes to row 1 + i/3, column i%3, below the password row; Permanente, i = 13, lands on row
// 5, column 1.
constexpr int kBoxColumns = 3;

} // namespace

TFormEdUsuarioORX::TFormEdUsuarioORX(std::set<int> present, ui::MessageBoxes boxes, QWidget* parent)
    : QDialog(parent), present_(std::move(present)), boxes_(std::move(boxes)),
      first_(userNumberBox(this, "first")), last_(userNumberBox(this, "last")),
      password_(userNumberBox(this, "password")), expiry_(userNumberBox(this, "expiry")) {
    setWindowTitle(lookup("Inserir usuário(s)"));
    // A new user's expiry starts at 0 hours.
    expiry_->setText(QStringLiteral("0"));
    // editingFinished fires when the last box loses focus or Return is pressed, so the password
    // box follows the last number once the operator leaves it.
    connect(last_, &QLineEdit::editingFinished, this, &TFormEdUsuarioORX::lastNumberLeft);

    auto* group = new QGroupBox(lookup(" Configuração "), this);
    auto* fields = new QGridLayout(group);
    fields->addWidget(new QLabel(displayText("Senha"), group), 0, 0);
    fields->addWidget(password_, 0, 1);
    fields->addWidget(new QLabel(displayText("Expira (horas)"), group), 0, 2);
    fields->addWidget(expiry_, 0, 3);
    for (std::size_t i = 0; i < permissions_.size(); ++i) {
        const PermissionBox& box = kPermissionBoxes[i];
        permissions_[i] = new QCheckBox(lookup(box.caption), group);
        permissions_[i]->setObjectName(QString::fromLatin1(box.objectName));
        permissions_[i]->setChecked(box.ticked);
        const int at = static_cast<int>(i);
        fields->addWidget(permissions_[i], 1 + at / kBoxColumns, at % kBoxColumns);
    }
    // The buttons and the range row come first, and the settings group is added below them.
    layOutRangeDialog(this, first_, last_, [this] { confirm(); })->addWidget(group);
}

UserRange TFormEdUsuarioORX::range() const {
    return userRangeOf(first_->text(), last_->text());
}

UserSettings TFormEdUsuarioORX::settings() const {
    // Password and expiry are trimmed; the permissions start all false and are copied from the
    // boxes below.
    UserSettings settings{password_->text().trimmed(), expiry_->text().trimmed(), {}};
    for (std::size_t i = 0; i < permissions_.size(); ++i)
        settings.permissions[i] = permissions_[i]->isChecked();
    return settings;
}

void TFormEdUsuarioORX::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Focus is set after the base showEvent so the first number box has it whenever the dialog
    // opens.
    first_->setFocus();
}

void TFormEdUsuarioORX::lastNumberLeft() {
    const bool single = last_->text().trimmed().isEmpty();
    password_->setEnabled(single);
    if (!single) password_->clear();
}

void TFormEdUsuarioORX::confirm() {
    // Clears again so a range never carries a password, even when lastNumberLeft has not run since
    // the last box changed.
    if (!last_->text().trimmed().isEmpty()) password_->clear();
    if (passesRangeCheck(boxes_, this, addRangeRefusal(first_->text(), last_->text(), present_))) accept();
}

} // namespace vxp::editor
