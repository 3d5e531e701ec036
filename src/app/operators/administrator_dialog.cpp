/*
 * Asks for the database server's administrator account in a modal dialog whose user and password
 * boxes start with the current account, and offers it as the data module's administrator prompt.
 * The prompt first explains in a message box why the account is needed. It then runs the dialog
 * and returns the typed account, or nothing when the dialog is not accepted.
 */
#include "app/operators/administrator_dialog.h"

#include "catalog/language.h"
#include "ui/group_dialog_layout.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace vxp::app {

using catalog::displayText;
using catalog::lookup;

namespace {

// Quotes cannot be typed into either box.
QLineEdit* accountBox(QWidget* parent, const QString& objectName, const QString& text) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(objectName);
    // The pattern matches only text without a single or double quote, so the validator rejects any
    // keystroke that would add one.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^\"']*")), box));
    return box;
}

} // namespace

TFormSysAcc::TFormSysAcc(const db::ServerAccount& current, QWidget* parent)
    : QDialog(parent), user_(accountBox(this, QStringLiteral("user"), current.user)),
      password_(accountBox(this, QStringLiteral("password"), current.password)) {
    setWindowTitle(lookup("Administrador do banco de dados"));
    password_->setEchoMode(QLineEdit::Password);

    auto* group = new QGroupBox(lookup(" Gerenciador do banco de dados "), this);
    auto* fields = new QFormLayout(group);
    fields->addRow(displayText("Usuário adminitrador"), user_);
    fields->addRow(displayText("Senha administrador"), password_);

    // The button that layOutGroupDialog returns is wired to accept the dialog.
    connect(ui::layOutGroupDialog(this, group), &QPushButton::clicked, this, &QDialog::accept);
}

db::ServerAccount TFormSysAcc::account() const {
    return {user_->text(), password_->text()};
}

void TFormSysAcc::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    raise();
    activateWindow();
    user_->setFocus();
    // Selecting the user text lets typing replace the prefilled account at once.
    user_->selectAll();
}

db::DataModule::AdministratorPrompt administratorPromptDialog(QWidget* parent, ui::MessageBoxes boxes) {
    // The parent is held as a QPointer, so a prompt that runs after that widget is destroyed gets
    // a null parent instead of a dangling one.
    return [window = QPointer<QWidget>(parent),
            boxes = std::move(boxes)](const db::ServerAccount& current) -> std::optional<db::ServerAccount> {
        boxes.tell(window, lookup("Informação"),
                   lookup("O Telquor necessita registrar-se como usuário no gerenciador de banco de dados.") +
                       u'\n' +
                       lookup("Para isto será necessário que o administrador do banco de dados forneça as "
                              "informações a seguir."),
                   ui::MessageIcon::Information);
        TFormSysAcc dialog(current, window);
        // Any result other than Accepted, such as closing the window, counts as cancelling.
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.account();
    };
}

} // namespace vxp::app
