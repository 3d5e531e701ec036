/*
 * Edits one telephone number and its type, using a length-limited number box and a combo of the
 * phone types. OK refuses an empty number. Callers call startNew or load before exec, then read
 * number() and kind() once the dialog is accepted.
 */
#include "app/clients/phone_edit_dialog.h"

#include "app/clients/client_widgets.h"
#include "catalog/language.h"
#include "catalog/text_tables.h"
#include "ui/dialog_layout.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace vxp::app {

using catalog::displayText;
using catalog::lookup;

namespace {

constexpr int kNumberLength = 20;
// The combo index equals the kind code, so kind() returns the current index as it is.
constexpr int kPhoneKinds = 3; // Residencial, Comercial, Celular

} // namespace

// Used here as the tooltip of the number box.
QString dialPauseHint() {
    return lookup("Digite o caracter \",\" vírgula para representar espaço (pausa)");
}

TFormEdFone::TFormEdFone(ui::MessageBoxes boxes, QWidget* parent)
    : QDialog(parent), boxes_(std::move(boxes)), number_(limitedBox(this, "number", kNumberLength)),
      kind_(new QComboBox(this)) {
    setWindowTitle(lookup("Edição de telefone"));
    number_->setToolTip(dialPauseHint());
    kind_->setObjectName(QStringLiteral("kind"));
    for (int kind = 0; kind < kPhoneKinds; ++kind)
        kind_->addItem(catalog::phoneKindText(kind));

    auto* ok = ui::dialogButton(this, lookup("&Ok"), "ok");
    auto* cancel = ui::dialogButton(this, lookup("&Cancelar"), "cancel");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TFormEdFone::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    ui::layOutForm(this, {{displayText("Telefone"), number_}, {displayText("Tipo"), kind_}},
                   ui::buttonRow({}, {ok, cancel}));
    // A freshly made dialog is already set up for a new entry.
    startNew();
}

void TFormEdFone::startNew() {
    load(QString(), 0);
}

void TFormEdFone::load(const QString& number, int kind) {
    number_->setText(number);
    // A kind outside 0..2 falls back to 0. For example, load("123", 5) selects the first type.
    kind_->setCurrentIndex(kind >= 0 && kind < kPhoneKinds ? kind : 0);
}

QString TFormEdFone::number() const {
    // Trimming makes a number of only spaces count as empty in confirm.
    return number_->text().trimmed();
}

int TFormEdFone::kind() const {
    return kind_->currentIndex();
}

void TFormEdFone::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Focus is set after the base handler, so it lands on the number each time the dialog is
    // shown.
    number_->setFocus();
}

void TFormEdFone::confirm() {
    // For example, "  " trims to empty and is refused; the dialog stays open with focus back on
    // the number.
    if (number().isEmpty()) {
        boxes_.tell(this, lookup("Erro"), lookup("Informe o número do telefone"), ui::MessageIcon::Critical);
        number_->setFocus();
        return;
    }
    accept();
}

} // namespace vxp::app
