/*
 * Builds and drives the GPRS page. The constructor lays out two chip groups, the DNS servers, link
 * test, keep-alive, reconnection delay and the SMS section. It then ties the flag controls to the
 * descriptor tables through two BoundSettings: bound_ for the chips and link settings, and sms_
 * for the SMS flags. load moves the working copy into the controls, save writes them back, and
 * loadColours compares the copy with the reference to colour each control. Chip texts, PINs and
 * DNS addresses are not descriptors, so they are read and written by hand. Whether the SMS section
 * is active is asked again on every load, save and colouring, so a firmware change reaches it
 * through firmwareChanged, which calls load.
 */
#include "editor/gprs/gprs_page.h"
#include "catalog/model_codes.h"

#include "catalog/language.h"
#include "editor/gprs/gprs_settings.h"
#include "editor/page_kit/grid_page_support.h"
#include "editor/page_kit/text_cell_page_support.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace vxp::editor {

namespace models = catalog::models;
namespace {

// Zero to four decimal digits, so the validator still accepts a partly typed PIN while it is being
// edited.
const QRegularExpression kPinCharacters(QStringLiteral("[0-9]{0,4}"));
// Initial value of the reconnection spin box, set in the constructor before any load.
constexpr int kDefaultReconnectionDelay = 5;

// The box cannot hold more characters than the field's width.
QLineEdit* newTextBox(const TextField& field) {
    auto* box = new QLineEdit;
    box->setMaxLength(field.width);
    return box;
}

// A spin box between the words before and after it.
QWidget* newSentenceRow(const QString& before, QSpinBox* box) {
    // Margins are zeroed so the row lines up inside its group box, and the stretch keeps the label
    // and spin box at the left.
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(before));
    layout->addWidget(box);
    layout->addStretch();
    return row;
}

// The layout reparents content to the group, so the group owns it.
QGroupBox* newGroup(const QString& caption, QWidget* content) {
    auto* group = new QGroupBox(caption);
    (new QVBoxLayout(group))->addWidget(content);
    return group;
}

// The chip's text boxes with their fields.
std::array<std::pair<QLineEdit*, TextField>, 3> chipTexts(const GprsPage::ChipControls& chip,
                                                          const GprsChip& layout) {
    // Pairs login, password and APN with their fields in the chip layout, so load, save and
    // loadColours walk all three in one loop. The PIN is handled on its own through readPin and
    // writePin.
    return {{{chip.login, layout.login}, {chip.password, layout.password}, {chip.apn, layout.apn}}};
}

} // namespace

// Members initialise in declaration order. phones_, bound_ and sms_ get the same copy and
// reference as ConfigurationPage, and bound_ and sms_ each get their own descriptor table.
GprsPage::GprsPage(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent)
    : ConfigurationPage(copy, reference, parent), linkTest_(new SettingSpinBox),
      keepAlive_(new QCheckBox(catalog::lookup("Monitoramento do link (Keep Alive)"))),
      reconnection_(new SettingSpinBox), phones_(copy, reference), bound_(gprsSettings(), copy, reference),
      sms_(smsSettings(), copy, reference) {
    reconnection_->setValue(kDefaultReconnectionDelay);
    // The chip groups must exist before the bind calls below, which dereference chips_[0].use and
    // chips_[1].use.
    auto* chipsRow = new QHBoxLayout;
    chipsRow->addWidget(newChipGroup(0));
    chipsRow->addWidget(newChipGroup(1));

    auto* dnsGroup = new QGroupBox(catalog::lookup(" Servidores DNS "));
    auto* dnsForm = new QFormLayout(dnsGroup);
    // DNS boxes only raise changed when edited; load and save move their addresses by hand at the
    // positions from gprsDnsServers.
    for (Ipv4AddressBox*& box : dnsServers_) {
        box = new Ipv4AddressBox;
        connect(box, &QLineEdit::textEdited, this, &GprsPage::changed);
    }
    dnsForm->addRow(catalog::lookup("Servidor primáio"), dnsServers_[0]);
    dnsForm->addRow(catalog::lookup("Servidor secundáio"), dnsServers_[1]);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(chipsRow);
    layout->addWidget(dnsGroup);
    layout->addWidget(
        newGroup(catalog::lookup(" Teste de LINK "),
                 newSentenceRow(catalog::lookup("Transmitir sinal de LINK GPRS a cada"), linkTest_)));
    layout->addWidget(keepAlive_);
    layout->addWidget(newGroup(
        catalog::lookup(" Tempo entre reconexões "),
        newSentenceRow(catalog::lookup("Em caso de falha na comunicação aguardar "), reconnection_)));
    // newSmsSection fills smsBoxes_, so it must run before the sms_ bind loop below walks that
    // list.
    layout->addWidget(newSmsSection());
    layout->addStretch();

    // Binding comes after every control exists. bound_ then loads, saves and colours these five
    // controls from gprsSettings.
    bound_.bind(*chips_[0].use, kUseChip1);
    bound_.bind(*chips_[1].use, kUseChip2);
    bound_.bind(*keepAlive_, kGprsKeepAlive);
    bound_.bind(*linkTest_, kGprsLinkTest);
    bound_.bind(*reconnection_, kReconnectionDelay);
    bound_.onChange([this] { emit changed(); });
    // Each SMS box is bound under the caption it was registered with in newSmsSection.
    for (const auto& [caption, box] : smsBoxes_)
        sms_.bind(*box, caption);
    sms_.onChange([this] { emit changed(); });
    // A click enables or disables the chip fields at once, without waiting for a load.
    for (const ChipControls& chip : chips_)
        connect(chip.use, &QCheckBox::clicked, this, &GprsPage::habilitaDesabilitaChipGprs);
    connect(&phones_, &SmsPhoneTableModel::changed, this, &GprsPage::changed);
}

// index is 0 or 1, and it selects both the layout in gprsChips and the ChipControls slot it fills.
QWidget* GprsPage::newChipGroup(std::size_t index) {
    const GprsChip& layout = gprsChips()[index];
    ChipControls& chip = chips_[index];
    chip.use =
        new QCheckBox(index == 0 ? catalog::lookup("Utilizar Chip 1") : catalog::lookup("Utilizar Chip 2"));
    chip.fields = new QWidget;
    chip.login = newTextBox(layout.login);
    chip.password = newTextBox(layout.password);
    chip.apn = newTextBox(layout.apn);
    chip.pin = new QLineEdit;
    chip.pin->setMaxLength(kPinDigits);
    // The validator is parented to the PIN box, so it is deleted with the box.
    chip.pin->setValidator(new QRegularExpressionValidator(kPinCharacters, chip.pin));
    auto* form = new QFormLayout(chip.fields);
    form->addRow(catalog::lookup("Login"), chip.login);
    form->addRow(catalog::lookup("Senha"), chip.password);
    form->addRow(catalog::lookup("APN"), chip.apn);
    form->addRow(catalog::lookup("PIN"), chip.pin);
    // These four boxes only raise changed; their text reaches the copy on save.
    for (QLineEdit* box : {chip.login, chip.password, chip.apn, chip.pin})
        connect(box, &QLineEdit::textEdited, this, &GprsPage::changed);

    auto* group = new QGroupBox;
    auto* column = new QVBoxLayout(group);
    column->addWidget(chip.use);
    column->addWidget(chip.fields);
    return group;
}

// Each check box made through box is recorded in smsBoxes_ under its caption. That record is how
// the constructor binds the boxes, and how smsBox and load find them again.
QWidget* GprsPage::newSmsSection() {
    const auto box = [this](std::string_view caption, const QString& text) {
        auto* check = new QCheckBox(text);
        smsBoxes_.emplace_back(caption, check);
        return check;
    };
    // Only kOrx330Net gets the title that includes calls. The calls box is created for every
    // model, and load hides it wherever smsSettings has no entry for the model.
    const bool calls = copy_.model() == models::kOrx330Net;
    smsGroup_ = new QGroupBox(calls ? catalog::lookup(" SMS/Ligação ") : catalog::lookup(" SMS "));
    auto* flags = new QVBoxLayout(smsGroup_);
    flags->addWidget(box(kSendSms, catalog::lookup("Habilitar o envio de SMS")));
    flags->addWidget(box(kReceiveSms, catalog::lookup("Habilitar o recebimento de SMS")));
    flags->addWidget(box(kSmsOnly, catalog::lookup("Modo somente SMS")));
    flags->addWidget(box(kCalls, catalog::lookup("Habilitar ligações")));

    auto* events = new QGroupBox(catalog::lookup(" Eventos SMS habilitados "));
    auto* eventFlags = new QVBoxLayout(events);
    eventFlags->addWidget(box(kSmsArming, catalog::lookup("Ativação do sistema")));
    eventFlags->addWidget(box(kSmsDisarming, catalog::lookup("Desativação do sistema")));
    eventFlags->addWidget(box(kSmsAlarm, catalog::lookup("Disparo")));
    eventFlags->addWidget(box(kSmsDuress, catalog::lookup("Senha de coação")));

    phoneView_ = new QTableView;
    phoneView_->setModel(&phones_);
    // Phone cells accept digits, '#', '*' and ',' up to twenty characters.
    phoneView_->setItemDelegate(new PatternDelegate(QRegularExpression(QStringLiteral("[0-9#*,]{0,20}")),
                                                    kPhoneSlotCharacters, phoneView_));
    phoneView_->horizontalHeader()->setStretchLastSection(true);

    // One container holds all three groups, so load can enable or disable the whole section with a
    // single call.
    smsSection_ = new QWidget;
    auto* row = new QHBoxLayout(smsSection_);
    row->addWidget(smsGroup_);
    row->addWidget(events);
    row->addWidget(newGroup(catalog::lookup(" Telefones para SMS "), phoneView_));
    return smsSection_;
}

// Finds the box by projecting on each pair's first member. The caption must be one registered in
// newSmsSection.
QCheckBox& GprsPage::smsBox(std::string_view caption) const {
    const auto found = std::ranges::find(smsBoxes_, caption, &std::pair<std::string_view, QCheckBox*>::first);
    return *found->second;
}

// Worked out afresh from the copy each time. For example, kVx480Rf at kFirmware5_00 or later gives
// false, and any other model gives true.
bool GprsPage::smsActive() const {
    return smsSectionActive(copy_.model(), copy_.firmware());
}

// Each chip's fields follow its own use box. This runs on a click and again at the end of load, so
// the fields match the loaded flags.
void GprsPage::habilitaDesabilitaChipGprs() {
    for (const ChipControls& chip : chips_)
        chip.fields->setEnabled(chip.use->isChecked());
}

void GprsPage::load() {
    // Runs before bound_.load, so a model without the SMS section shows and keeps a zero
    // reconnection delay.
    clearReconnectionDelayWithoutSms(copy_);
    const bool active = smsActive();
    bound_.load();
    reconnection_->setEnabled(active);
    // Keep-alive is shown only when gprsSettings has an entry for this model and firmware; in that
    // table, only kVx480Rf with the firmware test qualifies.
    keepAlive_->setVisible(findSetting(gprsSettings(), kGprsKeepAlive, copy_.model(), copy_.firmware()) !=
                           nullptr);
    for (std::size_t i = 0; i < chips_.size(); ++i) {
        const GprsChip& layout = gprsChips()[i];
        for (const auto& [box, field] : chipTexts(chips_[i], layout))
            box->setText(readTextField(copy_, field));
        chips_[i].pin->setText(readPin(copy_, layout.pin));
    }
    for (std::size_t i = 0; i < dnsServers_.size(); ++i)
        dnsServers_[i]->setAddress(readIpv4(copy_, gprsDnsServers()[i]));

    // When the section is inactive, the grid is read-only and shown empty and the SMS boxes are
    // unticked. The page then shows what save will store through clearSmsSection.
    smsSection_->setEnabled(active);
    // readOnly_ is kept so a page set read-only stays so, whatever the SMS state.
    phones_.setReadOnly(readOnly_ || !active);
    if (active) {
        sms_.load();
        phones_.load();
    } else {
        phones_.showEmpty();
    }
    // Visibility is decided per box from smsSettings. So kSmsOnly shows only on its three models,
    // and kCalls only on kOrx330Net.
    for (const auto& [caption, box] : smsBoxes_) {
        box->setVisible(findSetting(smsSettings(), caption, copy_.model(), copy_.firmware()) != nullptr);
        if (!active) box->setChecked(false);
    }
    habilitaDesabilitaChipGprs();
    loadColours();
}

// bound_ writes the chip flags, keep-alive, link test and reconnection delay first. The texts,
// PINs and DNS addresses then go through their own writers.
void GprsPage::save() {
    bound_.save();
    for (std::size_t i = 0; i < chips_.size(); ++i) {
        const GprsChip& layout = gprsChips()[i];
        for (const auto& [box, field] : chipTexts(chips_[i], layout))
            writeTextField(copy_, field, box->text());
        writePin(copy_, layout.pin, chips_[i].pin->text());
    }
    for (std::size_t i = 0; i < dnsServers_.size(); ++i)
        writeIpv4(copy_, gprsDnsServers()[i], dnsServers_[i]->address());
    // Without the section, clearSmsSection zeroes each applicable SMS flag, empties the phone
    // slots and zeroes the reconnection byte, overwriting what bound_ just saved there.
    if (smsActive()) {
        sms_.save();
        phones_.save();
    } else {
        clearSmsSection(copy_);
    }
}

void GprsPage::loadColours() {
    // mark passes !differ, so with marking on, changed and unchanged controls get different
    // colours.
    const auto mark = [this](QWidget& control, bool differ) {
        setFontColour(control, getFontColor(marking_, !differ));
    };
    bound_.loadColours(marking_);
    for (std::size_t i = 0; i < chips_.size(); ++i) {
        const GprsChip& layout = gprsChips()[i];
        for (const auto& [box, field] : chipTexts(chips_[i], layout))
            mark(*box, readTextField(copy_, field) != readTextField(reference_, field));
        mark(*chips_[i].pin, readPin(copy_, layout.pin) != readPin(reference_, layout.pin));
    }
    for (std::size_t i = 0; i < dnsServers_.size(); ++i)
        mark(*dnsServers_[i],
             readIpv4(copy_, gprsDnsServers()[i]) != readIpv4(reference_, gprsDnsServers()[i]));
    // SMS flags are coloured only while the section is active; the phone grid gets the marking
    // state through phones_.setMarking.
    if (smsActive()) sms_.loadColours(marking_);
}

void GprsPage::setReadOnly() {
    ConfigurationPage::setReadOnly();
    readOnly_ = true;
    phones_.setReadOnly(true);
    // Turning off the view's edit triggers stops cell editors from opening at all, on top of the
    // model refusing edits.
    phoneView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void GprsPage::setMarking(bool on) {
    marking_ = on;
    phones_.setMarking(on);
    loadColours();
}

void GprsPage::commitPendingEdit() {
    // Writes a phone cell still open in its editor into phones_.
    commitOpenEditor(*phoneView_);
}

} // namespace vxp::editor
