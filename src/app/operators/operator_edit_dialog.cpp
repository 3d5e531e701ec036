/*
 * Edits one operator's name, login, password and profile, starting either blank for a new operator
 * or filled from db::readOperator. The profile combo offers kOfferedProfiles in array order, so a
 * combo index is also an array index. storedProfile_ covers a loaded profile outside that list,
 * for which the combo has no current item. Ok checks that the password and its confirmation match,
 * then passes the boxes to db::saveOperator and keeps the code it returns. The list reads that
 * code and the other fields through code(), name(), login() and profile() after the dialog is
 * accepted.
 */
#include "app/operators/operator_edit_dialog.h"

#include "catalog/language.h"
#include "db/operators.h"
#include "ui/dialog_layout.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <array>

namespace vxp::app {

using catalog::displayText;
using catalog::lookup;

namespace {

// This is the combo's item order, and profile() maps the combo index back through it, so the two
// must not diverge.
constexpr std::array kOfferedProfiles{db::Profile::Administrador, db::Profile::Supervisor,
                                      db::Profile::Operador};
constexpr db::Profile kNewOperatorProfile = db::Profile::Operador;
// Both password boxes accept at most this many characters.
constexpr int kPasswordLength = 10;

// The profile's place in the list; -1 for a profile the list does not offer.
int listIndex(db::Profile profile) {
    const auto* found = std::find(kOfferedProfiles.begin(), kOfferedProfiles.end(), profile);
    // Example: Supervisor is found at position 1. A profile not in the array gives -1, which
    // leaves the combo with no current item.
    return found == kOfferedProfiles.end() ? -1 : int(found - kOfferedProfiles.begin());
}

QLineEdit* editorBox(QWidget* parent, const QString& objectName, int maximumLength) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(objectName);
    box->setMaxLength(maximumLength);
    return box;
}

} // namespace

// The box lengths limit typing: the name to 40 characters and the login to 20.
TFormEdUsuario::TFormEdUsuario(db::DataModule& data, ui::MessageBoxes boxes, QWidget* parent)
    : QDialog(parent), data_(data), boxes_(std::move(boxes)),
      name_(editorBox(this, QStringLiteral("name"), 40)),
      login_(editorBox(this, QStringLiteral("login"), 20)),
      password_(editorBox(this, QStringLiteral("password"), kPasswordLength)),
      confirmation_(editorBox(this, QStringLiteral("confirmation"), kPasswordLength)),
      profile_(new QComboBox(this)) {
    setWindowTitle(lookup("Edição de usuário"));
    password_->setEchoMode(QLineEdit::Password);
    confirmation_->setEchoMode(QLineEdit::Password);
    profile_->setObjectName(QStringLiteral("profile"));
    for (db::Profile profile : kOfferedProfiles)
        profile_->addItem(db::profileText(profile));

    auto* ok = ui::dialogButton(this, lookup("&Ok"), "ok");
    auto* cancel = ui::dialogButton(this, lookup("&Cancelar"), "cancel");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TFormEdUsuario::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    ui::layOutForm(this,
                   {{displayText("Usuário"), name_},
                    {displayText("Login"), login_},
                    {displayText("Senha"), password_},
                    {displayText("Confirmação senha"), confirmation_},
                    {displayText("Perfil"), profile_}},
                   ui::buttonRow({}, {ok, cancel}));
    // The constructor already leaves the dialog ready for a new operator.
    startNew();
}

void TFormEdUsuario::startNew() {
    // A new operator is saved with code 0; confirm replaces it with the code the save returns.
    code_ = 0;
    storedProfile_ = kNewOperatorProfile;
    name_->clear();
    login_->clear();
    password_->clear();
    confirmation_->clear();
    profile_->setCurrentIndex(listIndex(kNewOperatorProfile));
}

bool TFormEdUsuario::load(int code) {
    const std::optional<db::OperatorRow> row = db::readOperator(data_, code);
    if (!row) return false;
    code_ = row->code;
    // If the acting profile is not offered, the combo shows nothing and profile() keeps returning
    // this value.
    storedProfile_ = db::actingProfile(row->profile);
    name_->setText(row->name);
    login_->setText(row->login);
    // The password boxes stay empty; the stored password is never read into them.
    password_->clear();
    confirmation_->clear();
    profile_->setCurrentIndex(listIndex(storedProfile_));
    return true;
}

QString TFormEdUsuario::name() const {
    // Trimmed for the list row, while confirm passes the untrimmed box text to the save.
    return name_->text().trimmed();
}

QString TFormEdUsuario::login() const {
    return login_->text().trimmed();
}

db::Profile TFormEdUsuario::profile() const {
    const int index = profile_->currentIndex();
    // Index -1 means nothing was chosen, so the loaded profile is kept; otherwise the index maps
    // through the array, e.g. index 2 gives Operador.
    return index < 0 ? storedProfile_ : kOfferedProfiles.at(std::size_t(index));
}

void TFormEdUsuario::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    name_->setFocus();
}

void TFormEdUsuario::confirm() {
    // Checked before saving, so a mismatch never reaches the database; two empty boxes count as a
    // match.
    if (password_->text() != confirmation_->text()) {
        boxes_.tell(this, lookup("Erro"), lookup("A confirmação não é igual à senha informada"),
                    ui::MessageIcon::Critical);
        confirmation_->setFocus();
        confirmation_->selectAll();
        return;
    }
    const db::SaveOutcome outcome =
        db::saveOperator(data_, {code_, name_->text(), login_->text(), password_->text(), profile()});
    if (!outcome.saved) {
        boxes_.tell(this, lookup("Erro"), outcome.message, ui::MessageIcon::Critical);
        return;
    }
    // For a new operator this is the code the save assigned, which the list uses to select the
    // row.
    code_ = outcome.code;
    accept();
}

} // namespace vxp::app
