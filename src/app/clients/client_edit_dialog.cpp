/*
 * Builds the client editor, a two-column dialog whose widgets are all created in the constructor's
 * initializer list and then placed by three group builders. startNew and load fill the boxes for a
 * new or a stored client. fillReceivers rebuilds the receiver list and passes the resulting choice
 * to receiverChosen, which can open the receiver editor on the spot. On OK, confirm copies every
 * box as raw text into a db::ClientForm, hands it to db::saveClient, and closes only when
 * reportSave returns true; the stored password travels only in storedPassword_ and is never put in
 * a box.
 */
#include "app/clients/client_edit_dialog.h"
#include "catalog/model_codes.h"

#include "app/clients/client_phone_group.h"
#include "app/clients/client_widgets.h"
#include "app/clients/phone_edit_dialog.h"
#include "app/link_dialogs/receiver_edit_dialog.h"
#include "catalog/language.h"
#include "catalog/model_catalog.h"
#include "db/client_form.h"
#include "db/receivers.h"
#include "ui/dialog_layout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QValidator>

namespace vxp::app {

namespace models = catalog::models;

using catalog::displayText;
using catalog::lookup;

namespace {

// The one model the editor offers.
constexpr catalog::ModelCode kOfferedModel = models::kVx480Rf;
// startNew writes this into the port box, which connectionGroup disables, so a new client cannot
// be given another port here; load shows the stored port instead.
constexpr int kNewClientPort = 9009;
// The limit given to limitedBox for all three password boxes made by passwordBox.
constexpr int kPanelPasswordLength = 6;
// The receiver list starts with "no receiver" and "Criar novo receptor IP".
constexpr int kNoReceiver = 0;
// These indices follow the order in which fillReceivers adds entries: both fixed entries carry
// data 0, so real receivers begin at index 2.
constexpr int kCreateReceiver = 1;
constexpr int kFirstReceiver = 2;

// Appends " *" to the translated text to mark a field that saving requires; the password group
// title carries the same marker.
QString requiredLabel(const char* source) {
    return displayText(source) + QStringLiteral(" *");
}

// The validator is parented to the box, so it is deleted with it; the pattern must be plain
// Latin-1.
void restrictTo(QLineEdit* box, const char* pattern) {
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(pattern)), box));
}

// A box that takes only what the client rules accept, keystroke by keystroke.
class RuleValidator final : public QValidator {
  public:
    RuleValidator(bool (*accepts)(const QString&), QObject* parent) : QValidator(parent), accepts_(accepts) {}
    // The cursor position is ignored, and a failing text is Invalid rather than Intermediate, so a
    // keystroke that breaks the rule is refused outright instead of being held as unfinished
    // input; an empty box is allowed only if the rule accepts an empty string.
    State validate(QString& input, int&) const override { return accepts_(input) ? Acceptable : Invalid; }

  private:
    bool (*accepts_)(const QString&);
};

QLineEdit* passwordBox(QWidget* parent, const char* objectName) {
    // Six characters at most, with the typed characters masked.
    QLineEdit* box = limitedBox(parent, objectName, kPanelPasswordLength);
    box->setEchoMode(QLineEdit::Password);
    return box;
}

QCheckBox* checkBox(QWidget* parent, const char* text, const char* objectName) {
    auto* box = new QCheckBox(displayText(text), parent);
    box->setObjectName(QString::fromLatin1(objectName));
    return box;
}

} // namespace

// Members are initialised in their declaration order; boxes_ is declared before phones_, so the
// phone group receives a copy of boxes_ that is already filled in. Moving phones_ above boxes_ in
// the header would hand it a member that is not yet initialised.
TFormEdCliente::TFormEdCliente(db::DataModule& data, ui::MessageBoxes boxes, QWidget* parent)
    : QDialog(parent), data_(data), boxes_(std::move(boxes)),
      description_(limitedBox(this, "description", 40)), customer_(limitedBox(this, "customer", 40)),
      address_(limitedBox(this, "address", 50)), number_(limitedBox(this, "number", 10)),
      district_(limitedBox(this, "district", 30)), postalCode_(limitedBox(this, "postalCode", 8)),
      town_(limitedBox(this, "town", 30)), contact_(limitedBox(this, "contact", 30)),
      email_(limitedBox(this, "email", 80)), phones_(new ClientPhoneGroup(boxes_, this)),
      model_(new QComboBox(this)), phone_(limitedBox(this, "phone", 20)),
      ipAddress_(limitedBox(this, "ipAddress", 80)), port_(limitedBox(this, "port", 5)),
      receiver_(new QComboBox(this)), account_(limitedBox(this, "account", 4)),
      sendMonitoringCode_(
          checkBox(this, catalog::programText("Código da Empresa de Monitoramento"), "sendMonitoringCode")),
      monitoringCode_(limitedBox(this, "monitoringCode", 5)),
      autoDownload_(checkBox(this, catalog::programText("Baixar programação automaticamente ao conectar"),
                             "autoDownload")),
      mac_(limitedBox(this, "mac", 17)), currentLabel_(new QLabel(displayText("Atual"), this)),
      currentPassword_(passwordBox(this, "currentPassword")), newPassword_(passwordBox(this, "newPassword")),
      confirmation_(passwordBox(this, "confirmation")) {
    setWindowTitle(lookup("Edição de cliente"));

    auto* ok = ui::dialogButton(this, lookup("&Ok"), "ok");
    auto* cancel = ui::dialogButton(this, lookup("&Cancelar"), "cancel");
    // OK runs confirm instead of accept, so the dialog closes only after a successful save.
    connect(ok, &QPushButton::clicked, this, &TFormEdCliente::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Two columns, so the dialog fits the height of a laptop screen: who the
    // client is at the left, how the panel is reached and its password at the right.
    auto* reach = new QVBoxLayout;
    reach->addWidget(connectionGroup());
    reach->addWidget(passwordGroup());
    reach->addStretch();
    auto* columns = new QHBoxLayout;
    // Both columns get stretch factor 1, so they share the width equally.
    columns->addWidget(identificationGroup(), 1);
    columns->addLayout(reach, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(ui::buttonRow({}, {ok, cancel}));
    // Runs last so that receiver_ is already connected; the receiverChosen call at the end of
    // fillReceivers then sets the account box's enabled state.
    startNew();
}

QWidget* TFormEdCliente::identificationGroup() {
    auto* group = new QGroupBox(lookup(" Identificação "), this);
    auto* form = new QFormLayout;
    form->addRow(requiredLabel(catalog::programText("Descrição")), description_);
    form->addRow(requiredLabel(catalog::programText("Cliente")), customer_);
    form->addRow(displayText("Endereço"), address_);
    form->addRow(displayText("Número"), number_);
    form->addRow(displayText("Bairro"), district_);
    form->addRow(displayText("CEP"), postalCode_);
    form->addRow(displayText("Localidade"), town_);
    form->addRow(displayText("Contato"), contact_);
    form->addRow(displayText("Email"), email_);
    auto* layout = new QVBoxLayout(group);
    layout->addLayout(form);
    layout->addWidget(phones_);
    return group;
}

QWidget* TFormEdCliente::connectionGroup() {
    model_->setObjectName(QStringLiteral("model"));
    // The item data holds the model code as an int: model() reads it back and load finds the
    // stored model by it.
    model_->addItem(catalog::modelName(kOfferedModel), int(kOfferedModel));
    phone_->setToolTip(dialPauseHint());
    // Disabled, so the port shown is never typed by the operator.
    port_->setEnabled(false);
    receiver_->setObjectName(QStringLiteral("receiver"));
    account_->setValidator(new RuleValidator(&db::accountBoxAccepts, account_));
    // Up to five digits; an empty box also matches, so the code can be cleared.
    restrictTo(monitoringCode_, "\\d{0,5}");
    // '>' turns the letters typed after it into upper case and each 'h' takes one optional
    // hexadecimal digit, giving six pairs separated by colons.
    mac_->setInputMask(QStringLiteral(">hh:hh:hh:hh:hh:hh"));
    connect(receiver_, &QComboBox::currentIndexChanged, this, &TFormEdCliente::receiverChosen);
    // toggled fires only when the state changes, so startNew and load also set the box's enabled
    // state themselves.
    connect(sendMonitoringCode_, &QCheckBox::toggled, monitoringCode_, &QWidget::setEnabled);

    auto* group = new QGroupBox(lookup(" Conexão "), this);
    auto* form = new QFormLayout(group);
    form->addRow(displayText("Modelo da central de alarme"), model_);
    form->addRow(displayText("Número do telefone da central para conexão via modem"), phone_);
    form->addRow(displayText("Endereço IP para conexão através de ethernet"), ipAddress_);
    form->addRow(displayText("Número da porta para conexão através de ethernet"), port_);
    form->addRow(displayText("Receptor IP para conexão através de conta"), receiver_);
    form->addRow(displayText("Número da conta para conexão através de conta"), account_);
    form->addRow(sendMonitoringCode_, monitoringCode_);
    form->addRow(autoDownload_);
    form->addRow(displayText("MAC da central"), mac_);
    return group;
}

QWidget* TFormEdCliente::passwordGroup() {
    auto* group = new QGroupBox(u' ' + displayText("Senha") + QStringLiteral(" * "), this);
    auto* form = new QFormLayout(group);
    form->addRow(currentLabel_, currentPassword_);
    form->addRow(displayText("Nova"), newPassword_);
    form->addRow(displayText("Confirmação"), confirmation_);
    return group;
}

// All three password boxes are cleared on every call, so text typed for one client never carries
// over to the next one shown.
void TFormEdCliente::setStoredPassword(const QString& storedPassword) {
    storedPassword_ = storedPassword;
    // Only a stored password can be proved.
    currentLabel_->setEnabled(!storedPassword.isEmpty());
    currentPassword_->setEnabled(!storedPassword.isEmpty());
    currentPassword_->clear();
    newPassword_->clear();
    confirmation_->clear();
}

void TFormEdCliente::startNew() {
    // Code 0 is what confirm sends as form.code for a client not yet saved; savedCode later
    // reports the code from the save outcome.
    code_ = 0;
    setStoredPassword(QString());
    for (QLineEdit* box : {description_, customer_, address_, number_, district_, postalCode_, town_,
                           contact_, email_, phone_, ipAddress_, monitoringCode_, mac_})
        box->clear();
    phones_->setTelephones({});
    model_->setCurrentIndex(0);
    port_->setText(QString::number(kNewClientPort));
    // A single "0", while load writes four hex digits.
    account_->setText(QStringLiteral("0"));
    sendMonitoringCode_->setChecked(false);
    monitoringCode_->setEnabled(false);
    autoDownload_->setChecked(true);
    // Code 0 selects the empty entry, which also disables the account box.
    fillReceivers(0);
}

bool TFormEdCliente::load(int code) {
    const std::optional<db::ClientRecord> record = db::readClient(data_, code);
    // On a missing client the boxes are left exactly as they were.
    if (!record) return false;
    code_ = record->code;
    setStoredPassword(record->storedPassword);
    const db::ClientIdentification& texts = record->identification;
    description_->setText(texts.description);
    customer_->setText(texts.customer);
    address_->setText(texts.address);
    number_->setText(texts.number);
    district_->setText(texts.district);
    postalCode_->setText(texts.postalCode);
    town_->setText(texts.town);
    contact_->setText(texts.contact);
    email_->setText(texts.email);
    phones_->setTelephones(record->telephones);
    // A model the list does not offer shows the first entry, and saving
    // stores that one.
    model_->setCurrentIndex(qMax(0, model_->findData(record->model)));
    phone_->setText(record->phone);
    ipAddress_->setText(record->ipAddress);
    port_->setText(QString::number(record->port));
    // Only the low 16 bits are shown, as four upper-case hex digits: account 0x1a3 shows "01A3",
    // and 0x12345 shows "2345".
    account_->setText(QStringLiteral("%1").arg(record->account & 0xFFFF, 4, 16, QChar(u'0')).toUpper());
    monitoringCode_->setText(record->monitoringCompanyCode);
    sendMonitoringCode_->setChecked(record->sendMonitoringCompanyCode);
    monitoringCode_->setEnabled(record->sendMonitoringCompanyCode);
    autoDownload_->setChecked(record->autoDownload);
    mac_->setText(record->mac);
    fillReceivers(record->receiverCode);
    return true;
}

void TFormEdCliente::fillReceivers(int receiverCode) {
    {
        // While the list is cleared and refilled the current index changes several times; blocking
        // signals keeps receiverChosen from running for those intermediate indices.
        const QSignalBlocker quiet(receiver_);
        receiver_->clear();
        receiver_->addItem(QString(), 0);
        receiver_->addItem(lookup("Criar novo receptor IP"), 0);
        // If the receivers cannot be read, only the two fixed entries remain.
        for (const db::Receiver& receiver : db::listReceivers(data_).value_or(QList<db::Receiver>()))
            receiver_->addItem(receiver.description, receiver.code);
        // Code 0 becomes -1 rather than going to findData, which would match the fixed entries'
        // data 0. A code not found gives -1 and falls back to the empty entry: receiver 7 at index
        // 3 is chosen, but a receiver that has since been deleted leaves the empty entry chosen.
        const int chosen = receiverCode == 0 ? -1 : receiver_->findData(receiverCode);
        receiver_->setCurrentIndex(chosen >= kFirstReceiver ? chosen : kNoReceiver);
    }
    // Called by hand because the blocker kept the signal from firing.
    receiverChosen(receiver_->currentIndex());
}

void TFormEdCliente::receiverChosen(int index) {
    // Choosing the create entry opens the receiver editor at once; the setCurrentIndex calls in
    // createReceiver re-enter this method with the index the combo finally lands on.
    if (index == kCreateReceiver) {
        createReceiver();
        return;
    }
    // The account box is enabled only when a real receiver is chosen.
    account_->setEnabled(index >= kFirstReceiver);
}

void TFormEdCliente::createReceiver() {
    TFormEdRecIP editor(data_, boxes_, this);
    editor.startNew(false);
    if (editor.exec() != QDialog::Accepted) {
        // A cancelled receiver editor returns the choice to the empty entry, which disables the
        // account box.
        receiver_->setCurrentIndex(kNoReceiver);
        return;
    }
    // The new receiver is appended at the end of the list under the code its editor saved, and
    // then chosen.
    receiver_->addItem(editor.description(), editor.savedCode());
    receiver_->setCurrentIndex(receiver_->count() - 1);
}

QString TFormEdCliente::description() const {
    return description_->text().trimmed();
}

QString TFormEdCliente::customer() const {
    return customer_->text().trimmed();
}

int TFormEdCliente::model() const {
    return model_->currentData().toInt();
}

void TFormEdCliente::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Each time the dialog is shown, typing starts in the description box.
    description_->setFocus();
}

void TFormEdCliente::confirm() {
    db::ClientForm form;
    form.code = code_;
    form.storedPassword = storedPassword_;
    // The braces fill the identification by position, so these nine texts must stay in the same
    // order as db::ClientIdentification's fields.
    form.identification = {description_->text(), customer_->text(), address_->text(),
                           number_->text(),      district_->text(), postalCode_->text(),
                           town_->text(),        contact_->text(),  email_->text()};
    form.model = model();
    form.phone = phone_->text();
    form.ipAddress = ipAddress_->text();
    form.portText = port_->text();
    // The receiver is sent by its description, and as empty text for the two fixed entries.
    form.receiverDescription =
        receiver_->currentIndex() >= kFirstReceiver ? receiver_->currentText() : QString();
    form.accountText = account_->text();
    form.monitoringCompanyCode = monitoringCode_->text();
    form.sendMonitoringCompanyCode = sendMonitoringCode_->isChecked();
    form.autoDownload = autoDownload_->isChecked();
    form.mac = mac_->text();
    form.currentPassword = currentPassword_->text();
    form.newPassword = newPassword_->text();
    form.confirmation = confirmation_->text();
    form.telephones = phones_->telephones();

    const db::SaveOutcome outcome = db::saveClient(data_, form);
    // On a refusal reportSave returns false and the dialog stays open with everything typed still
    // in place.
    if (!reportSave(this, boxes_, outcome)) return;
    // For a new client this is the code the insert produced.
    code_ = outcome.code;
    accept();
}

} // namespace vxp::app
