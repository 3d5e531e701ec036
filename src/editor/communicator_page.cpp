/*
 * Builds two communicator pages on ConfigurationPage: one with the monitoring account box, and one
 * with the remote-connection password and its confirmation. Each load() fills its boxes from the
 * working copy with signals blocked, then recolours. save() writes the box text back, and
 * loadColours() compares the working copy with the reference. User edits emit changed(), and the
 * advanced page also watches the confirmation box, emitting problem() when it loses focus while
 * the two passwords differ.
 */
#include "editor/communicator_page.h"

#include "catalog/language.h"
#include "editor/grid_page_support.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace vxp::editor {
namespace {

// The monitoring accounts' characters: the digits and B to F.
const QRegularExpression kAccountCharacters(QStringLiteral("[0-9B-Fb-f]{0,4}"));
// Up to six digits; the box's maximum length also limits what is typed.
const QRegularExpression kPasswordDigits(QStringLiteral("[0-9]{0,6}"));

// The box has no parent until a layout adopts it; the validator is parented to the page, so it
// lives as long as the page.
QLineEdit* newPasswordBox(QObject* parent) {
    auto* box = new QLineEdit;
    box->setEchoMode(QLineEdit::Password);
    box->setMaxLength(kCommunicatorPasswordDigits);
    box->setValidator(new QRegularExpressionValidator(kPasswordDigits, parent));
    return box;
}

} // namespace

CommunicatorGeneralPage::CommunicatorGeneralPage(WorkingCopy& copy, const WorkingCopy& reference,
                                                 QWidget* parent)
    : ConfigurationPage(copy, reference, parent), account_(new QLineEdit) {
    account_->setMaxLength(kCommunicatorAccountCharacters);
    // The validator also accepts lower-case b..f, which the handler below turns into upper case.
    account_->setValidator(new QRegularExpressionValidator(kAccountCharacters, this));
    auto* form = new QFormLayout(this);
    form->addRow(catalog::lookup("Conta"), account_);
    // textEdited fires only for user edits and not for setText, so the upper-casing setText below
    // does not re-enter this handler.
    connect(account_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // The box shows the account in upper case, as the panel reports it.
        if (text != text.toUpper()) {
            const int at = account_->cursorPosition();
            // setText moves the cursor to the end; restoring the saved position lets typing in the
            // middle of the account continue where it was.
            account_->setText(text.toUpper());
            account_->setCursorPosition(at);
        }
        emit changed();
    });
}

void CommunicatorGeneralPage::load() {
    // Keeps the fill from reaching the page's handlers as an edit.
    const QSignalBlocker block(account_);
    // Trimmed and cut to the box's maximum length, so surrounding blanks and extra characters
    // never appear in the box.
    account_->setText(readCommunicatorAccount(copy_).trimmed().left(kCommunicatorAccountCharacters));
    loadColours();
}

void CommunicatorGeneralPage::save() {
    writeCommunicatorAccount(copy_, account());
}

void CommunicatorGeneralPage::loadColours() {
    // Compared trimmed, in the same form that load() puts in the box.
    const bool equal =
        readCommunicatorAccount(copy_).trimmed() == readCommunicatorAccount(reference_).trimmed();
    setFontColour(*account_, getFontColor(marking_, equal));
}

QString CommunicatorGeneralPage::account() const {
    return account_->text();
}

CommunicatorAdvancedPage::CommunicatorAdvancedPage(WorkingCopy& copy, const WorkingCopy& reference,
                                                   QWidget* parent)
    : ConfigurationPage(copy, reference, parent), password_(newPasswordBox(this)),
      confirmation_(newPasswordBox(this)) {
    auto* group = new QGroupBox(catalog::lookup(" Senha Conexão Remota "));
    auto* form = new QFormLayout(group);
    form->addRow(catalog::lookup("Senha"), password_);
    form->addRow(catalog::lookup("Confirma"), confirmation_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch();
    connect(password_, &QLineEdit::textEdited, this, &CommunicatorAdvancedPage::changed);
    connect(confirmation_, &QLineEdit::textEdited, this, &CommunicatorAdvancedPage::changed);
    // Lets eventFilter see the confirmation box's focus-out before the box handles it.
    confirmation_->installEventFilter(this);
}

bool CommunicatorAdvancedPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == confirmation_ && event->type() == QEvent::FocusOut &&
        confirmationDiffers(password(), confirmation()))
        emit problem(catalog::lookup("Senha de confirmação é diferente da senha informada"));
    // The event always goes on to normal handling; the filter only reports and never swallows it.
    return QWidget::eventFilter(watched, event);
}

void CommunicatorAdvancedPage::load() {
    const QSignalBlocker blockPassword(password_);
    const QSignalBlocker blockConfirmation(confirmation_);
    const QString stored = readCommunicatorPassword(copy_);
    password_->setText(stored);
    // Both boxes get the stored password, so a freshly loaded page shows no confirmation mismatch.
    confirmation_->setText(stored);
    loadColours();
}

void CommunicatorAdvancedPage::save() {
    // Only the password is stored; the confirmation is never written.
    writeCommunicatorPassword(copy_, password());
}

void CommunicatorAdvancedPage::loadColours() {
    // A single comparison colours both boxes alike.
    const FontColour colour = getFontColor(marking_, sameCommunicatorPassword(copy_, reference_));
    setFontColour(*password_, colour);
    setFontColour(*confirmation_, colour);
}

QString CommunicatorAdvancedPage::password() const {
    return password_->text();
}
QString CommunicatorAdvancedPage::confirmation() const {
    return confirmation_->text();
}

} // namespace vxp::editor
