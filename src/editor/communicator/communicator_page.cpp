/*
 * Builds and drives the communicator's "Geral" page: two chip groups, a connection group with two
 * servers, the sent-account and reporting radio buttons, the link test and the account. The
 * constructor makes the controls, binds the chip flags and the link test through bound_, and
 * forwards every user edit as changed(). load() fills the controls from copy_, save() clears the
 * page's address range and writes every control back, and loadColours() marks each control by
 * comparing the stored values of copy_ and reference_, not the box texts. chips_ and servers_ are
 * indexed like communicatorChips() and communicatorServers().
 */
#include "editor/communicator/communicator_page.h"

#include "catalog/language.h"
#include "editor/page_kit/grid_page_support.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vxp::editor {
namespace {

// The monitoring accounts' characters: the digits and B to F.
const QRegularExpression kAccountCharacters(QStringLiteral("[0-9B-Fb-f]{0,4}"));
// Up to four decimal digits, for each chip's PIN box.
const QRegularExpression kPinCharacters(QStringLiteral("[0-9]{0,4}"));

// The chip's text boxes with their fields.
std::array<std::pair<QLineEdit*, TextField>, 3> chipTexts(const CommunicatorGeneralPage::ChipControls& chip,
                                                          const CommunicatorChip& layout) {
    // The PIN is left out because it goes through the PIN helpers rather than as a text field;
    // load, save and loadColours all walk these three pairs in the same order.
    return {{{chip.apn, layout.apn}, {chip.login, layout.login}, {chip.password, layout.password}}};
}

} // namespace

// account_ and linkTest_ are made in the initializer list because newConnectionGroup() puts them
// in its form; sentAccount_ exists only after newConnectionGroup() runs, so the onPick loop must
// come after the layout is built.
CommunicatorGeneralPage::CommunicatorGeneralPage(WorkingCopy& copy, const WorkingCopy& reference,
                                                 QWidget* parent)
    : ConfigurationPage(copy, reference, parent),
      account_(newPatternBox(kAccountCharacters, kCommunicatorAccountCharacters, this)),
      linkTest_(new SettingSpinBox), bound_(communicatorGeneralSettings(), copy, reference) {
    // Lowercase b..f typed into the account show in upper case; the pattern accepts both cases.
    showUpperCase(*account_);
    auto* chipsRow = new QHBoxLayout;
    chipsRow->addWidget(newChipGroup(0));
    chipsRow->addWidget(newChipGroup(1));

    auto* reportingGroup = new QGroupBox(catalog::lookup(" Reporte de eventos "));
    auto* reportingButtons = new QVBoxLayout(reportingGroup);
    reporting_ = std::make_unique<ChoiceButtons>(communicatorChoice(CommunicatorChoiceId::Reporting),
                                                 *reportingButtons, this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(chipsRow);
    layout->addWidget(newConnectionGroup());
    layout->addWidget(reportingGroup);
    layout->addStretch();

    // Only the two chip checkboxes and the link test go through bound_; the text boxes, PINs,
    // ports, choices and account are handled by hand in load, save and loadColours.
    bound_.bind(*chips_[0].use, kUseSimCard1);
    bound_.bind(*chips_[1].use, kUseSimCard2);
    bound_.bind(*linkTest_, kCommunicatorLinkTest);
    bound_.onChange([this] { emit changed(); });
    for (ChoiceButtons* choice : {sentAccount_.get(), reporting_.get()})
        choice->onPick([this] { emit changed(); });
    // textEdited fires only for user edits, so setText in load() reports no change here.
    connect(account_, &QLineEdit::textEdited, this, &CommunicatorGeneralPage::changed);
}

CommunicatorGeneralPage::~CommunicatorGeneralPage() = default;

// Builds chip index's group (0 or 1) and keeps its controls in chips_[index]; index picks both the
// communicatorChips() layout and the captions.
QWidget* CommunicatorGeneralPage::newChipGroup(std::size_t index) {
    const CommunicatorChip& layout = communicatorChips()[index];
    ChipControls& chip = chips_[index];
    auto* group = new QGroupBox(index == 0 ? catalog::lookup(" Chip 1 ") : catalog::lookup(" Chip 2 "));
    chip.use = new QCheckBox(index == 0 ? catalog::lookup("Utilizar Sim Card 1")
                                        : catalog::lookup("Utilizar Sim Card 2"));
    chip.apn = newTextFieldBox(layout.apn.width, this);
    chip.login = newTextFieldBox(layout.login.width, this);
    chip.password = newTextFieldBox(layout.password.width, this);
    chip.password->setEchoMode(QLineEdit::Password);
    chip.pin = newPatternBox(kPinCharacters, kPinDigits, this);
    chip.pin->setEchoMode(QLineEdit::Password);
    auto* form = new QFormLayout(group);
    form->addRow(chip.use);
    form->addRow(catalog::lookup("APN"), chip.apn);
    form->addRow(catalog::lookup("Login"), chip.login);
    form->addRow(catalog::lookup("Senha"), chip.password);
    form->addRow(catalog::lookup("PIN"), chip.pin);
    for (QLineEdit* box : {chip.apn, chip.login, chip.password, chip.pin})
        connect(box, &QLineEdit::textEdited, this, &CommunicatorGeneralPage::changed);
    return group;
}

// Builds the server rows, then the sent-account buttons, link test and account; it uses account_
// and linkTest_, so it runs only after they are made.
QWidget* CommunicatorGeneralPage::newConnectionGroup() {
    auto* group = new QGroupBox(catalog::lookup(" Conexão "));
    auto* form = new QFormLayout(group);
    for (std::size_t i = 0; i < servers_.size(); ++i) {
        ServerControls& server = servers_[i];
        server.name = newTextFieldBox(communicatorServers()[i].name.width, this);
        server.port = new SettingSpinBox;
        // The range is set before the default so 9009 is kept, and both happen before the
        // valueChanged connection, so building the page emits no changed().
        server.port->setRange(kMinimumCommunicatorPort, kMaximumCommunicatorPort);
        server.port->setValue(kDefaultCommunicatorPort);
        form->addRow(i == 0 ? catalog::lookup("IP 1/DNS") : catalog::lookup("IP 2/DNS"), server.name);
        form->addRow(i == 0 ? catalog::lookup("Porta 1") : catalog::lookup("Porta 2"), server.port);
        connect(server.name, &QLineEdit::textEdited, this, &CommunicatorGeneralPage::changed);
        connect(server.port, &QSpinBox::valueChanged, this, &CommunicatorGeneralPage::changed);
    }
    auto* sentButtons = new QHBoxLayout;
    sentAccount_ = std::make_unique<ChoiceButtons>(communicatorChoice(CommunicatorChoiceId::SentAccount),
                                                   *sentButtons, this);
    form->addRow(catalog::lookup("Conta Enviada:"), sentButtons);
    form->addRow(catalog::lookup("Teste de link"), linkTest_);
    form->addRow(catalog::lookup("Conta"), account_);
    return group;
}

void CommunicatorGeneralPage::load() {
    bound_.load();
    for (std::size_t i = 0; i < chips_.size(); ++i) {
        const CommunicatorChip& layout = communicatorChips()[i];
        for (const auto& [box, field] : chipTexts(chips_[i], layout))
            box->setText(readTextField(copy_, field));
        chips_[i].pin->setText(readCommunicatorPin(copy_, layout.pin));
    }
    for (std::size_t i = 0; i < servers_.size(); ++i) {
        const CommunicatorServer& layout = communicatorServers()[i];
        // Unlike setText on a line edit, setValue emits valueChanged, which is wired to changed();
        // the blocker keeps load from looking like a user edit. The box also clamps the stored
        // number, so a stored 80 is shown and later saved as 1024.
        const QSignalBlocker block(servers_[i].port);
        servers_[i].name->setText(readTextField(copy_, layout.name));
        servers_[i].port->setValue(readCommunicatorPort(copy_, layout.port));
    }
    sentAccount_->load(copy_);
    reporting_->load(copy_);
    // The stored account is trimmed and cut to kCommunicatorAccountCharacters, so padding never
    // reaches the box.
    account_->setText(readCommunicatorAccount(copy_).trimmed().left(kCommunicatorAccountCharacters));
    loadColours();
}

void CommunicatorGeneralPage::save() {
    // Clearing 0..248 first means any byte no control writes, such as the unused chip-flag bits,
    // comes back zero; bound_ must save after this clear or its bits would be wiped.
    clearAddresses(copy_, kCommunicatorGeneralBytes);
    bound_.save();
    for (std::size_t i = 0; i < chips_.size(); ++i) {
        const CommunicatorChip& layout = communicatorChips()[i];
        for (const auto& [box, field] : chipTexts(chips_[i], layout))
            writeTextField(copy_, field, box->text());
        writeCommunicatorPin(copy_, layout.pin, chips_[i].pin->text());
    }
    for (std::size_t i = 0; i < servers_.size(); ++i) {
        const CommunicatorServer& layout = communicatorServers()[i];
        writeTextField(copy_, layout.name, servers_[i].name->text());
        writeCommunicatorPort(copy_, layout.port, servers_[i].port->value());
    }
    sentAccount_->save(copy_);
    reporting_->save(copy_);
    writeCommunicatorAccount(copy_, account());
}

void CommunicatorGeneralPage::loadColours() {
    // mark picks the font colour from marking_ and whether the stored values on both sides are
    // equal.
    const auto mark = [this](QWidget& control, bool equal) {
        setFontColour(control, getFontColor(marking_, equal));
    };
    bound_.loadColours(marking_);
    for (std::size_t i = 0; i < chips_.size(); ++i) {
        const CommunicatorChip& layout = communicatorChips()[i];
        for (const auto& [box, field] : chipTexts(chips_[i], layout))
            mark(*box, readTextField(copy_, field) == readTextField(reference_, field));
        mark(*chips_[i].pin,
             readCommunicatorPin(copy_, layout.pin) == readCommunicatorPin(reference_, layout.pin));
    }
    for (std::size_t i = 0; i < servers_.size(); ++i) {
        const CommunicatorServer& layout = communicatorServers()[i];
        mark(*servers_[i].name, readTextField(copy_, layout.name) == readTextField(reference_, layout.name));
        mark(*servers_[i].port,
             readCommunicatorPort(copy_, layout.port) == readCommunicatorPort(reference_, layout.port));
    }
    sentAccount_->loadColour(copy_, reference_, marking_);
    reporting_->loadColour(copy_, reference_, marking_);
    // Both sides are trimmed, so accounts that differ only in surrounding spaces count as equal,
    // matching what load shows.
    mark(*account_,
         readCommunicatorAccount(copy_).trimmed() == readCommunicatorAccount(reference_).trimmed());
}

QString CommunicatorGeneralPage::account() const {
    return account_->text();
}

} // namespace vxp::editor
