/*
 * Builds the communicator's advanced page from five groups: PGM, input, PABX, telephone line and
 * remote password. A descriptor binder handles the two spin boxes; five ChoiceButtons sets and
 * plain text boxes cover the rest. load fills every control from the working copy, then colours
 * each by comparing copy with reference. save clears the page's bytes and writes every control
 * back. The group builders create the ChoiceButtons that choices() returns, so they must run
 * before choices() is used, which the constructor ensures.
 */
#include "editor/communicator/communicator_page.h"

#include "catalog/language.h"
#include "editor/page_kit/grid_page_support.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vxp::editor {
namespace {

// Patterns allow partial text up to the maximum length; event codes take digits and B to F in
// either case.
const QRegularExpression kPasswordDigits(QStringLiteral("[0-9]{0,6}"));
const QRegularExpression kZoneDigits(QStringLiteral("[0-9]{0,2}"));
const QRegularExpression kEventPattern(QStringLiteral("[0-9B-Fb-f]{0,4}"));

QLineEdit* newPasswordBox(QObject* owner) {
    QLineEdit* box = newPatternBox(kPasswordDigits, kCommunicatorPasswordDigits, owner);
    box->setEchoMode(QLineEdit::Password);
    return box;
}

QLineEdit* newEventBox(QObject* owner) {
    QLineEdit* box = newPatternBox(kEventPattern, kEventCharacters, owner);
    filterEventKeys(*box);
    showUpperCase(*box);
    return box;
}

std::unique_ptr<ChoiceButtons> newChoice(CommunicatorChoiceId id, QHBoxLayout*& row, QObject* owner) {
    // Each call replaces the caller's row pointer with a fresh layout, so the caller must place
    // the previous row before calling again.
    row = new QHBoxLayout;
    return std::make_unique<ChoiceButtons>(communicatorChoice(id), *row, owner);
}

} // namespace

CommunicatorAdvancedPage::CommunicatorAdvancedPage(WorkingCopy& copy, const WorkingCopy& reference,
                                                   catalog::SettingsFile settings, QWidget* parent)
    : ConfigurationPage(copy, reference, parent), settings_(std::move(settings)),
      pgmTime_(new SettingSpinBox), pabxWait_(new SettingSpinBox),
      zone_(newPatternBox(kZoneDigits, kZoneNumberDigits, this)), activation_(newEventBox(this)),
      restoration_(newEventBox(this)), password_(newPasswordBox(this)), confirmation_(newPasswordBox(this)),
      bound_(communicatorAdvancedSettings(), copy, reference) {
    // The group builders run here, before the onPick loop below dereferences the choice members
    // they create.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(newPgmGroup());
    layout->addWidget(newInputGroup());
    layout->addWidget(newPabxGroup());
    layout->addWidget(newLineGroup());
    layout->addWidget(newPasswordGroup());
    layout->addStretch();

    bound_.bind(*pgmTime_, kPgmTime);
    bound_.bind(*pabxWait_, kPabxWaitTime);
    // Any bound spin box, choice or text edit signals changed. textEdited fires only on user
    // typing, not on the setText calls in load.
    bound_.onChange([this] { emit changed(); });
    for (ChoiceButtons* choice : choices())
        choice->onPick([this] { emit changed(); });
    for (QLineEdit* box : {zone_, activation_, restoration_, password_, confirmation_})
        connect(box, &QLineEdit::textEdited, this, &CommunicatorAdvancedPage::changed);
    // Watched in eventFilter to warn when focus leaves while the confirmation differs.
    confirmation_->installEventFilter(this);
}

CommunicatorAdvancedPage::~CommunicatorAdvancedPage() = default;

std::array<ChoiceButtons*, 5> CommunicatorAdvancedPage::choices() const {
    return {pgmMode_.get(), input_.get(), inputToPgm_.get(), pabxPause_.get(), lineSupervision_.get()};
}

QWidget* CommunicatorAdvancedPage::newPgmGroup() {
    auto* group = new QGroupBox(catalog::lookup(" PGM "));
    auto* form = new QFormLayout(group);
    QHBoxLayout* buttons = nullptr;
    pgmMode_ = newChoice(CommunicatorChoiceId::PgmMode, buttons, this);
    form->addRow(buttons);
    form->addRow(catalog::lookup("Tempo"), pgmTime_);
    return group;
}

QWidget* CommunicatorAdvancedPage::newInputGroup() {
    inputGroup_ = new QGroupBox(catalog::lookup(" Entrada "));
    auto* form = new QFormLayout(inputGroup_);
    QHBoxLayout* buttons = nullptr;
    input_ = newChoice(CommunicatorChoiceId::Input, buttons, this);
    form->addRow(buttons);
    form->addRow(catalog::lookup("Número da Zona"), zone_);
    // Reuses buttons: the input row was already added above, so the pointer now holds the
    // input-to-PGM row.
    inputToPgm_ = newChoice(CommunicatorChoiceId::InputToPgm, buttons, this);
    form->addRow(catalog::lookup("Associar Entrada a PGM:"), buttons);
    form->addRow(catalog::lookup("Evento ativação"), activation_);
    form->addRow(catalog::lookup("Evento Restauração"), restoration_);
    return inputGroup_;
}

QWidget* CommunicatorAdvancedPage::newPabxGroup() {
    auto* group = new QGroupBox(catalog::lookup(" PABX "));
    auto* form = new QFormLayout(group);
    QHBoxLayout* buttons = nullptr;
    pabxPause_ = newChoice(CommunicatorChoiceId::PabxPause, buttons, this);
    form->addRow(catalog::lookup("Aguardar Pausa PABX ?"), buttons);
    form->addRow(catalog::lookup("Tempo Espera PABX"), pabxWait_);
    return group;
}

QWidget* CommunicatorAdvancedPage::newLineGroup() {
    lineGroup_ = new QGroupBox(catalog::lookup(" Linha Telefônica "));
    auto* form = new QFormLayout(lineGroup_);
    QHBoxLayout* buttons = nullptr;
    lineSupervision_ = newChoice(CommunicatorChoiceId::LineSupervision, buttons, this);
    form->addRow(catalog::lookup("Supervisionar Linha Telefônica ?"), buttons);
    return lineGroup_;
}

QWidget* CommunicatorAdvancedPage::newPasswordGroup() {
    auto* group = new QGroupBox(catalog::lookup(" Senha Conexão Remota "));
    auto* form = new QFormLayout(group);
    form->addRow(catalog::lookup("Senha"), password_);
    form->addRow(catalog::lookup("Confirma"), confirmation_);
    return group;
}

bool CommunicatorAdvancedPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == confirmation_ && event->type() == QEvent::FocusOut &&
        confirmationDiffers(password(), confirmation()))
        emit problem(catalog::lookup("Senha de confirmação é diferente da senha informada"));
    // The warning is emitted without consuming the event, so focus still moves as usual.
    return QWidget::eventFilter(watched, event);
}

void CommunicatorAdvancedPage::load() {
    // Without advanced options, the input and telephone line groups are hidden and disabled, yet
    // their choices are still loaded and saved.
    const bool advanced = advancedOptionsShown(settings_);
    for (QGroupBox* group : {inputGroup_, lineGroup_}) {
        group->setVisible(advanced);
        group->setEnabled(advanced);
    }
    bound_.load();
    for (ChoiceButtons* choice : choices())
        choice->load(copy_);
    zone_->setText(readZoneNumber(copy_));
    // Event codes are shown in upper case however they were stored.
    activation_->setText(readTextField(copy_, kActivationEvent).toUpper());
    restoration_->setText(readTextField(copy_, kRestorationEvent).toUpper());
    const QString stored = readCommunicatorPassword(copy_);
    password_->setText(stored);
    // Both boxes get the stored password, so an untouched page passes the confirmation check.
    confirmation_->setText(stored);
    loadColours();
}

void CommunicatorAdvancedPage::save() {
    // Clearing runs before every writer, so within its range only the values written below remain.
    clearAddresses(copy_, kCommunicatorAdvancedBytes);
    bound_.save();
    for (const ChoiceButtons* choice : choices())
        choice->save(copy_);
    writeZoneNumber(copy_, zone_->text());
    writeEventCode(copy_, kActivationEvent, activation_->text());
    writeEventCode(copy_, kRestorationEvent, restoration_->text());
    // Writes the raw box text; writeCommunicatorPassword trims it and stores non-digits as empty
    // nibbles.
    writeCommunicatorPassword(copy_, password());
}

void CommunicatorAdvancedPage::loadColours() {
    const auto mark = [this](QWidget& control, bool equal) {
        setFontColour(control, getFontColor(marking_, equal));
    };
    bound_.loadColours(marking_);
    for (ChoiceButtons* choice : choices())
        choice->loadColour(copy_, reference_, marking_);
    // Colours compare decoded fields or stored bytes of copy and reference, not the boxes' current
    // text.
    mark(*zone_, readZoneNumber(copy_) == readZoneNumber(reference_));
    mark(*activation_, readTextField(copy_, kActivationEvent) == readTextField(reference_, kActivationEvent));
    mark(*restoration_,
         readTextField(copy_, kRestorationEvent) == readTextField(reference_, kRestorationEvent));
    const bool samePassword = sameCommunicatorPassword(copy_, reference_);
    mark(*password_, samePassword);
    // Both password boxes take one colour from the stored three bytes, whatever the confirmation
    // box holds.
    mark(*confirmation_, samePassword);
}

QString CommunicatorAdvancedPage::password() const {
    return password_->text();
}
QString CommunicatorAdvancedPage::confirmation() const {
    return confirmation_->text();
}

} // namespace vxp::editor
