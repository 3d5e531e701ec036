/*
 * Lets the operator name the computer that runs the database server. Each time the dialog is shown
 * it reloads the stored name without its leading backslashes. OK refuses an empty name and tries a
 * connection. It then writes Server and Adv to the BD section of the settings file, and only after
 * both writes succeed does it record whether the name changed and accept.
 */
#include "app/database/server_dialog.h"

#include "catalog/language.h"
#include "db/data_module.h"
#include "ui/group_dialog_layout.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vxp::app {

using catalog::lookup;

namespace {

// The settings file section that holds both keys written by confirm.
const QString kSection = QStringLiteral("BD");

} // namespace

TFormConfigBD::TFormConfigBD(db::DataModule& data, ui::MessageBoxes boxes, QWidget* parent)
    : QDialog(parent), data_(data), boxes_(std::move(boxes)), server_(new QLineEdit(this)) {
    setWindowTitle(lookup("Configuração da conexão com o servidor de base de dados"));
    server_->setObjectName(QStringLiteral("server"));

    auto* group = new QGroupBox(lookup(" Conexão com servidor de base de dados "), this);
    auto* label =
        new QLabel(lookup("Computador em que está instalado o gerenciador de base de dados"), group);
    label->setBuddy(server_);
    auto* fields = new QVBoxLayout(group);
    fields->addWidget(label);
    fields->addWidget(server_);

    // The button returned by layOutGroupDialog runs confirm instead of closing the dialog
    // directly.
    connect(ui::layOutGroupDialog(this, group), &QPushButton::clicked, this, &TFormConfigBD::confirm);
}

void TFormConfigBD::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // shown_ keeps the name the operator saw, so confirm can tell whether it changed.
    shown_ = db::withoutLeadingBackslashes(data_.settings().server);
    server_->setText(shown_);
    server_->setFocus();
    // The whole name is selected so that typing replaces it.
    server_->selectAll();
}

void TFormConfigBD::confirm() {
    const QString name = server_->text().trimmed();
    const QString caption = lookup("Erro");
    if (name.isEmpty()) {
        boxes_.tell(
            this, caption,
            lookup("Informe o nome do computador em que o servidor de base de dados está instalado.") + u'\n',
            ui::MessageIcon::Critical);
        server_->setFocus();
        return;
    }
    if (!data_.testaServidor(name).connected) {
        boxes_.tell(this, caption, data_.mensagemFalhaServidor(name), ui::MessageIcon::Critical);
        server_->setFocus();
        return;
    }
    // Server first: when it cannot be written, Adv keeps pointing at the
    // database the program used so far.
    const catalog::SettingsFile& settings = data_.settingsFile();
    const bool kept =
        settings.writeString(kSection, QStringLiteral("Server"), QStringLiteral("\\\\") + name.toUpper()) &&
        settings.writeString(kSection, QStringLiteral("Adv"), QStringLiteral("0"));
    if (!kept) {
        boxes_.tell(this, caption,
                    lookup("Não foi possível gravar o arquivo de configurações") + QStringLiteral(" \"") +
                        settings.path() + u'"',
                    ui::MessageIcon::Critical);
        // The dialog stays open and serverChanged_ keeps its previous value.
        return;
    }
    // The comparison ignores case, so "srv01" against a shown "SRV01" does not count as a change.
    serverChanged_ = name.compare(shown_.trimmed(), Qt::CaseInsensitive) != 0;
    accept();
}

} // namespace vxp::app
