/*
 * Edits one IP receiver record. startNew or load fills the three boxes, the operator edits them,
 * and &Ok passes them together with code_ to db::saveReceiver. code_ ties these steps together: it
 * is 0 after startNew, it is the stored code after load, and after a successful save it holds the
 * code the save reported, which savedCode returns. A refused save leaves the dialog open with the
 * boxes as typed.
 */
#include "app/link_dialogs/receiver_edit_dialog.h"

#include "app/clients/client_widgets.h"
#include "app/link_dialogs/receiver_defaults.h"
#include "catalog/app_info.h"
#include "catalog/language.h"
#include "db/receivers.h"
#include "ui/dialog_layout.h"

#include <QHBoxLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace vxp::app {

using catalog::displayText;
using catalog::lookup;

namespace {

// This is the same 30-character limit that firstReceiverDescription cuts its text to.
constexpr int kDescriptionLength = 30;
constexpr int kAddressLength = 80;
// The validator below also allows at most four digits, so a port above 9999 cannot be typed.
constexpr int kPortLength = 4;

} // namespace

TFormEdRecIP::TFormEdRecIP(db::DataModule& data, ui::MessageBoxes boxes, QWidget* parent)
    : QDialog(parent), data_(data), boxes_(std::move(boxes)),
      description_(limitedBox(this, "description", kDescriptionLength)),
      address_(limitedBox(this, "address", kAddressLength)), port_(limitedBox(this, "port", kPortLength)) {
    setWindowTitle(lookup("Edição de receptor IP"));
    // The pattern also accepts an empty box. An empty port reaches the save as 0, because toInt of
    // an empty string returns 0.
    port_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), port_));

    auto* browse = ui::dialogButton(this, QStringLiteral("..."), "browse");
    auto* addressRow = new QWidget(this);
    auto* addressLayout = new QHBoxLayout(addressRow);
    addressLayout->setContentsMargins(0, 0, 0, 0);
    addressLayout->addWidget(address_);
    addressLayout->addWidget(browse);

    auto* ok = ui::dialogButton(this, lookup("&Ok"), "ok");
    auto* cancel = ui::dialogButton(this, lookup("&Cancelar"), "cancel");
    ok->setDefault(true);
    connect(browse, &QPushButton::clicked, this, &TFormEdRecIP::browse);
    connect(ok, &QPushButton::clicked, this, &TFormEdRecIP::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    ui::layOutForm(this,
                   {{displayText("Descrição"), description_},
                    {displayText("Endereço"), addressRow},
                    {displayText("Porta"), port_}},
                   ui::buttonRow({}, {ok, cancel}));
    // A blank new receiver is set up here, so the dialog can be used even when neither startNew
    // nor load is called.
    startNew(false);
}

void TFormEdRecIP::startNew(bool firstReceiver) {
    // Resetting the code keeps the code of an earlier load from being sent with a new receiver's
    // save.
    code_ = 0;
    description_->setText(firstReceiver ? firstReceiverDescription(catalog::computerName()) : QString());
    address_->setText(firstReceiver ? QString::fromLatin1(kFirstReceiverAddress) : QString());
    port_->setText(QString::number(kNewReceiverPort));
}

bool TFormEdRecIP::load(int code) {
    const std::optional<db::Receiver> receiver = db::readReceiver(data_, code);
    // A missing record leaves the boxes and code_ as they were, and the caller decides what to do
    // next.
    if (!receiver) return false;
    code_ = receiver->code;
    description_->setText(receiver->description);
    address_->setText(receiver->address);
    port_->setText(QString::number(receiver->port));
    return true;
}

QString TFormEdRecIP::description() const {
    return description_->text().trimmed();
}

void TFormEdRecIP::browse() {
    bool chosen = false;
    const QString name =
        QInputDialog::getText(this, lookup("Localize o computador em que está instalado o ICTI"),
                              displayText("Computador"), QLineEdit::Normal, QString(), &chosen);
    // Cancelling, or giving a blank answer, leaves the address unchanged. A name that is given is
    // trimmed and upper-cased, so " pc-01 " becomes "PC-01".
    if (chosen && !name.trimmed().isEmpty()) address_->setText(name.trimmed().toUpper());
}

void TFormEdRecIP::confirm() {
    const db::SaveOutcome outcome =
        db::saveReceiver(data_, {code_, description_->text(), address_->text(), port_->text().toInt()});
    // When reportSave returns false, the dialog stays open so the boxes can be corrected.
    if (!reportSave(this, boxes_, outcome)) return;
    // code_ is taken from the outcome before accept, so savedCode already holds the stored code
    // when exec returns.
    code_ = outcome.code;
    accept();
}

} // namespace vxp::app
