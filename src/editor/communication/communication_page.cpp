/*
 * Builds the communication page once, with the controls of every model, and then at each load
 * hides, disables or retitles them for the working copy's model and firmware. Plain settings go
 * through BoundSettings, and each bound control is also recorded in controls_ so that
 * applyModelRules can look up its descriptor. The telephone table is a PhoneTableModel shown in a
 * QTableView. Accounts, the test time and the three radio groups are read and written by hand
 * through the settings helpers. save writes only what the current model shows, and loadColours
 * compares each part of the copy with the reference.
 */
#include "editor/communication/communication_page.h"
#include "catalog/model_codes.h"

#include "catalog/language.h"
#include "editor/communicator/sms_phones.h"
#include "editor/page_kit/grid_page_support.h"
#include "editor/page_kit/text_cell_page_support.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace vxp::editor {

namespace models = catalog::models;
namespace {

using catalog::FirmwareByte;
using catalog::ModelCode;

// These are the number of buttons built for each group; loadChoices hides any button beyond the
// list the model offers.
constexpr int kReportingModeButtons = 9;
constexpr int kProtocolButtons = 3;

// The monitoring accounts' characters: the digits and B to F (A is the panel's zero).
const QRegularExpression kAccountPattern(QStringLiteral("[0-9B-Fb-f]{0,4}"));

// Min equal to max leaves only one value, so applyModelRules disables the control; nullptr,
// meaning the model lacks the setting, does not count as fixed.
bool isFixed(const SettingDescriptor* setting) {
    return setting != nullptr && setting->minimum == setting->maximum;
}

// The account edits of every model; each model shows its own.
std::vector<MonitoringAccount> everyAccount() {
    std::vector<MonitoringAccount> accounts(monitoringAccounts().begin(), monitoringAccounts().end());
    accounts.insert(accounts.end(), largePanelAccounts().begin(), largePanelAccounts().end());
    return accounts;
}

} // namespace

// phones_ and bound_ are declared, and so initialised, before the build functions run; boundCheck
// and boundSpin bind into bound_, and buildPhones sets phones_ as the view's model. The choice
// groups get only their address here, and buildChoices fills in their widgets.
CommunicationPage::CommunicationPage(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent)
    : ConfigurationPage(copy, reference, parent), phones_(copy, reference),
      bound_(communicationSettings(), copy, reference), mode_{.address = kReportingModeAddress},
      protocols_{Choices{.address = kProtocolAddresses[0]}, Choices{.address = kProtocolAddresses[1]}},
      settingsArea_(new QWidget) {
    auto* accountsAndTest = new QVBoxLayout;
    accountsAndTest->addWidget(buildAccounts());
    accountsAndTest->addWidget(buildPeriodicTest());
    accountsAndTest->addStretch();
    auto* options = new QVBoxLayout;
    options->addWidget(buildOptions());
    options->addWidget(buildRemoteAccess());
    options->addWidget(buildChoices(mode_, catalog::lookup(" Modo de Reportagem "), kReportingModeButtons));
    options->addWidget(
        buildChoices(protocols_[0], catalog::lookup(" Protocolo Monitoramento #1 "), kProtocolButtons));
    options->addWidget(
        buildChoices(protocols_[1], catalog::lookup(" Protocolo Monitoramento #2 "), kProtocolButtons));
    options->addWidget(buildSmartphone());
    options->addStretch();
    // Everything but the telephone grid, which refuses edits on its own when
    // the page is read-only.
    auto* settings = new QHBoxLayout(settingsArea_);
    settings->setContentsMargins(0, 0, 0, 0);
    settings->addLayout(accountsAndTest);
    settings->addLayout(options);

    auto* layout = new QHBoxLayout(this);
    // Stretch factor 1 gives the phone table the spare width, while the settings keep their size
    // hint.
    layout->addWidget(buildPhones(), 1);
    layout->addWidget(settingsArea_);

    // Edits from bound controls and from the phone table both surface as the page's single changed
    // signal.
    bound_.onChange([this] { emit changed(); });
    connect(&phones_, &TextColumnModel::changed, this, &CommunicationPage::changed);
}

QWidget* CommunicationPage::buildPhones() {
    phonesGroup_ = new QGroupBox(catalog::lookup(" Telefones "));
    phoneView_ = new QTableView;
    phoneView_->setModel(&phones_);
    fitColumnsToTexts(*phoneView_);
    // The number column's editor accepts only digits, '#', '*' and ',', up to twenty characters.
    phoneView_->setItemDelegateForColumn(
        PhoneTableModel::NumberColumn,
        new PatternDelegate(QRegularExpression(QStringLiteral("[0-9#*,]{0,20}")), kPhoneSlotCharacters,
                            phoneView_));
    phoneView_->verticalHeader()->hide();
    phoneView_->horizontalHeader()->setSectionResizeMode(PhoneTableModel::NumberColumn, QHeaderView::Stretch);
    auto* layout = new QVBoxLayout(phonesGroup_);
    layout->addWidget(phoneView_);
    return phonesGroup_;
}

QWidget* CommunicationPage::buildAccounts() {
    auto* group = new QGroupBox(catalog::lookup(" Contas Monitoramento "));
    accountForm_ = new QFormLayout(group);
    for (const MonitoringAccount& account : everyAccount()) {
        auto* edit = new QLineEdit;
        edit->setMaxLength(kAccountCharacters);
        edit->setValidator(new QRegularExpressionValidator(kAccountPattern, edit));
        // textEdited fires only on user typing, not on setText. So neither load nor the
        // upper-casing setText below re-enters this handler. The cursor is restored because
        // setText moves it to the end.
        connect(edit, &QLineEdit::textEdited, this, [this, edit](const QString& text) {
            // Accounts show in upper case, as the receiver prints them.
            if (text != text.toUpper()) {
                const int at = edit->cursorPosition();
                edit->setText(text.toUpper());
                edit->setCursorPosition(at);
            }
            emit changed();
        });
        accountForm_->addRow(catalog::lookup(QString::fromUtf8(
                                 account.caption.data(), static_cast<qsizetype>(account.caption.size()))),
                             edit);
        // Recorded by address, so accountBox and loadColours reach the edit whichever model's
        // table it came from.
        accounts_.push_back({account.address, edit});
    }
    return group;
}

QWidget* CommunicationPage::buildPeriodicTest() {
    auto* group = new QGroupBox(catalog::lookup(" Teste Periódico"));
    auto* form = new QFormLayout(group);
    form->addRow(catalog::lookup("Intervalo de tempo"), boundSpin(kTestInterval));
    // The tick stands for "a test time is stored": unticking hides the picker, and save then
    // writes no time.
    testTimeTicked_ = new QCheckBox(catalog::lookup("Horário"));
    testTime_ = new QTimeEdit;
    testTime_->setDisplayFormat(QStringLiteral("HH:mm"));
    form->addRow(testTimeTicked_, testTime_);
    form->addRow(boundCheck(kPhoneLineTest, catalog::lookup("Teste periódico por linha telefônica")));
    connect(testTimeTicked_, &QCheckBox::clicked, this, [this](bool ticked) {
        testTime_->setVisible(ticked);
        emit changed();
    });
    connect(testTime_, &QTimeEdit::timeChanged, this, &CommunicationPage::changed);
    return group;
}

QWidget* CommunicationPage::buildOptions() {
    auto* options = new QWidget;
    auto* form = new QFormLayout(options);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(catalog::lookup("Amplitude do sinal DTMF enviado"), boundSpin(kDtmfAmplitude));
    form->addRow(catalog::lookup("Número de Tentativas de discagem"), boundSpin(kDialAttempts));
    form->addRow(catalog::lookup("Tempo para reportar falha de AC"), boundSpin(kAcFailureReportTime));
    form->addRow(boundCheck(kRealTimeReporting, catalog::lookup("Reportagem em tempo real")));
    form->addRow(boundCheck(kReportBatteryVoltage, catalog::lookup("Reportar tensão da bateria")));
    form->addRow(
        boundCheck(kNoReportOfFailedReport, catalog::lookup("Não reportar falha ao comunicar evento")));
    form->addRow(boundCheck(kNoReportOfWrongPassword, catalog::lookup("Não reportar senha incorreta")));
    return options;
}

QWidget* CommunicationPage::buildRemoteAccess() {
    remoteAccess_ = new QGroupBox(catalog::lookup(" Acesso Remoto "));
    auto* form = new QFormLayout(remoteAccess_);
    form->addRow(catalog::lookup("Número de Toques para atender"), boundSpin(kRingCount));
    form->addRow(boundCheck(kCallBack, catalog::lookup("Call back")));
    form->addRow(
        boundCheck(kAnsweringMachineOverride, catalog::lookup("Sobreposição de secretária eletrônica")));
    return remoteAccess_;
}

// Button ids are 0..buttonCount-1, kept in order. loadChoices pairs button i with offered[i] at
// load, so captions and values come from the model, not from here. buttonClicked fires only on
// user clicks.
QWidget* CommunicationPage::buildChoices(Choices& choices, const QString& title, int buttonCount) {
    choices.box = new QGroupBox(title);
    auto* layout = new QVBoxLayout(choices.box);
    choices.group = new QButtonGroup(choices.box);
    for (int i = 0; i < buttonCount; ++i) {
        auto* button = new QRadioButton;
        choices.group->addButton(button, i);
        choices.buttons.push_back(button);
        layout->addWidget(button);
    }
    connect(choices.group, &QButtonGroup::buttonClicked, this, &CommunicationPage::changed);
    return choices.box;
}

QWidget* CommunicationPage::buildSmartphone() {
    auto* group = new QGroupBox(catalog::lookup(" Smartphone "));
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(
        boundCheck(kSmartphone, catalog::lookup("Habilitar comunicação com Smartphone (Android e iOS)")));
    return group;
}

// Each bound control is remembered with its caption and kind, so applyModelRules can find its
// descriptor and checkBox or spinBox can return it by caption.
QCheckBox* CommunicationPage::boundCheck(std::string_view caption, const QString& text) {
    auto* box = new QCheckBox(text);
    bound_.bind(*box, caption);
    controls_.push_back({caption, box, true});
    return box;
}

SettingSpinBox* CommunicationPage::boundSpin(std::string_view caption) {
    auto* box = new SettingSpinBox;
    bound_.bind(*box, caption);
    controls_.push_back({caption, box, false});
    return box;
}

// Order matters here. bound_.load sets the values first; applyModelRules then may overwrite or
// disable some of them; loadColours runs last, against the final values.
void CommunicationPage::load() {
    const ModelCode model = copy_.model();
    phonesGroup_->setVisible(reportsByTelephone(model));
    // Phones are read only for models that report by telephone; otherwise the group stays hidden
    // and its model is left as it was.
    if (reportsByTelephone(model)) phones_.load();
    phoneView_->setEnabled(model != models::kOrx315Net);
    bound_.load();
    applyModelRules();
    // Every account edit is filled, including hidden ones, but only those of the current model are
    // visible, and only those are written back by save.
    for (const MonitoringAccount& account : everyAccount()) {
        QLineEdit& edit = accountBox(account.address);
        const QSignalBlocker block(&edit);
        accountForm_->setRowVisible(&edit, account.models.contains(model));
        edit.setText(readAccount(copy_, account.address));
    }
    loadTestTime();
    loadChoices(mode_, reportingModeChoices(model, copy_.firmware()));
    for (Choices& protocol : protocols_)
        loadChoices(protocol, protocolChoices(model, copy_.firmware()));
    loadColours();
}

// What the descriptor table alone does not say: fixed values are shown
// disabled, options the model lacks unticked (the smartphone one ticked where
// it is always on) or, on a panel without a telephone line, hidden, and the
// amplitude only adjustable on capable panels.
void CommunicationPage::applyModelRules() {
    const ModelCode model = copy_.model();
    const FirmwareByte firmware = copy_.firmware();
    remoteAccess_->setVisible(hasRemoteAccess(model));
    for (const Bound& bound : controls_) {
        // nullptr when this model and firmware lack the caption.
        const SettingDescriptor* setting =
            findSetting(communicationSettings(), bound.caption, model, firmware);
        if (isFixed(setting)) bound.control->setEnabled(false);
        // A check box the model lacks is forced unticked, except kSmartphone, which is ticked
        // where isSmartphoneAlwaysOn holds. Signals are blocked so this does not count as a user
        // edit.
        if (bound.isCheck && setting == nullptr) {
            const QSignalBlocker block(bound.control);
            static_cast<QCheckBox*>(bound.control)
                ->setChecked(bound.caption == kSmartphone && isSmartphoneAlwaysOn(model, firmware));
        }
        // With telephone reporting every row stays visible; without it, absent settings are
        // hidden. The cast yields null for a control outside a form layout, such as the smartphone
        // box in its QVBoxLayout, and that control's visibility is left alone.
        if (auto* form = qobject_cast<QFormLayout*>(bound.control->parentWidget()->layout()))
            form->setRowVisible(bound.control, reportsByTelephone(model) || setting != nullptr);
    }
    // This runs after the loop, so the amplitude is disabled even when its descriptor is not
    // fixed.
    if (!isDtmfAmplitudeEditable(model, firmware)) spinBox(kDtmfAmplitude).setEnabled(false);
}

// When no time is stored, the box is unticked and the picker is hidden, but the picker still holds
// 00:00, so ticking the box again starts from midnight.
void CommunicationPage::loadTestTime() {
    const QSignalBlocker blockTicked(testTimeTicked_);
    const QSignalBlocker blockTime(testTime_);
    const std::optional<QTime> time = readTestTime(copy_);
    testTimeTicked_->setChecked(time.has_value());
    testTime_->setTime(time.value_or(QTime(0, 0)));
    testTime_->setVisible(time.has_value());
}

// Exclusivity is lifted while the states are set, because an exclusive QButtonGroup will not
// uncheck its checked button. With it off, every button can be cleared and only the ticked index
// checked. An empty offer hides the whole box, and when tickedChoice gives no index, no button is
// checked.
void CommunicationPage::loadChoices(Choices& choices, std::vector<RadioChoice> offered) {
    choices.offered = std::move(offered);
    choices.box->setVisible(!choices.offered.empty());
    const std::optional<std::size_t> ticked = tickedChoice(choices.offered, copy_.byte(choices.address));
    const QSignalBlocker block(choices.group);
    choices.group->setExclusive(false);
    for (std::size_t i = 0; i < choices.buttons.size(); ++i) {
        QRadioButton* button = choices.buttons[i];
        const bool shown = i < choices.offered.size();
        button->setVisible(shown);
        button->setChecked(shown && ticked == i);
        if (!shown) continue;
        button->setText(choices.offered[i].caption);
        // Offered choices that are not Enabled are still shown, but greyed out.
        button->setEnabled(choices.offered[i].state == ChoiceState::Enabled);
    }
    choices.group->setExclusive(true);
}

void CommunicationPage::save() {
    if (reportsByTelephone(copy_.model())) phones_.save();
    bound_.save();
    for (const MonitoringAccount& account : everyAccount())
        if (account.models.contains(copy_.model()))
            writeAccount(copy_, account.address, accountBox(account.address).text());
    // An unticked box passes nullopt to writeTestTime.
    writeTestTime(copy_, testTimeTicked_->isChecked() ? std::optional(testTime_->time()) : std::nullopt);
    // Groups the model does not offer leave their byte in the copy untouched. Otherwise the byte
    // becomes the value of the checked button, or 0 when none is checked, so a stored value that
    // matched no offered choice is saved as 0.
    for (const Choices* choices : {&mode_, &protocols_[0], &protocols_[1]}) {
        if (choices->offered.empty()) continue;
        int value = 0;
        for (std::size_t i = 0; i < choices->offered.size(); ++i)
            if (choices->buttons[i]->isChecked()) value = choices->offered[i].value;
        copy_.setByte(choices->address, static_cast<std::uint8_t>(value));
    }
}

void CommunicationPage::loadColours() {
    bound_.loadColours(marking_);
    for (const Account& account : accounts_)
        setFontColour(*account.edit, getFontColor(marking_, sameAccount(copy_, reference_, account.address)));
    const FontColour time = getFontColor(marking_, sameTestTime(copy_, reference_));
    setFontColour(*testTimeTicked_, time);
    setFontColour(*testTime_, time);
    // Each radio group is coloured as a whole, by comparing its single byte with the reference.
    for (const Choices* choices : {&mode_, &protocols_[0], &protocols_[1]}) {
        const FontColour colour =
            getFontColor(marking_, copy_.byte(choices->address) == reference_.byte(choices->address));
        for (QRadioButton* button : choices->buttons)
            setFontColour(*button, colour);
    }
}

// The table becomes read-only through its model and its edit triggers. Everything else is disabled
// at once through settingsArea_, which is why the table lives outside that area.
void CommunicationPage::setReadOnly() {
    phones_.setReadOnly(true);
    phoneView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    settingsArea_->setEnabled(false);
}

// The phone model paints its own colours, so it needs the marking flag as well as the base page.
void CommunicationPage::setMarking(bool on) {
    phones_.setMarking(on);
    ConfigurationPage::setMarking(on);
}

// Commits an editor still open in the table, so that a cell being typed into reaches the model.
void CommunicationPage::commitPendingEdit() {
    commitOpenEditor(*phoneView_);
}

// The address must belong to one of the accounts; the first edit recorded for it by buildAccounts
// is returned.
QLineEdit& CommunicationPage::accountBox(int address) {
    return *std::ranges::find(accounts_, address, &Account::address)->edit;
}

// The caption must have been bound through boundCheck; the cast relies on that.
QCheckBox& CommunicationPage::checkBox(std::string_view caption) {
    return *static_cast<QCheckBox*>(std::ranges::find(controls_, caption, &Bound::caption)->control);
}

// The caption must have been bound through boundSpin; the cast relies on that.
QSpinBox& CommunicationPage::spinBox(std::string_view caption) {
    return *static_cast<QSpinBox*>(std::ranges::find(controls_, caption, &Bound::caption)->control);
}

// Searches only the buttons the model currently offers, so a value hidden by the last load gives
// nullptr, as does any address other than the three groups' addresses.
QRadioButton* CommunicationPage::choiceButton(int address, int value) {
    for (Choices* choices : {&mode_, &protocols_[0], &protocols_[1]}) {
        if (choices->address != address) continue;
        for (std::size_t i = 0; i < choices->offered.size(); ++i)
            if (choices->offered[i].value == value) return choices->buttons[i];
    }
    return nullptr;
}

} // namespace vxp::editor
