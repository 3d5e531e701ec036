/*
 * Builds the about box: four centred labels stacked in a column (the bold program name, the
 * translated version line, the brand name and the site link) above one default OK button that
 * accepts the dialog. Every label comes from centredLabel, so all share the same centring. Only
 * the site label is switched to rich text and allowed to open external links, so its anchor is
 * drawn as a link and a click opens it in the system browser.
 */
#include "app/about/about_dialog.h"

#include "catalog/app_info.h"
#include "catalog/language.h"
#include "ui/dialog_layout.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vxp::app {

using catalog::lookup;

namespace {

const QString kWebSite = QStringLiteral("https://www.vantrel.example/");

QLabel* centredLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

TFormSobre::TFormSobre(QWidget* parent) : QDialog(parent) {
    setWindowTitle(lookup("Sobre"));

    auto* name = centredLabel(QStringLiteral("Vantrel VX Programmer"), this);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    auto* version = centredLabel(lookup("Versão: ") + catalog::applicationVersion(), this);
    auto* brand = centredLabel(QStringLiteral("Vantrel"), this);
    // A single arg call fills both %1 placeholders, so the address is at once the link target and
    // its visible text.
    auto* site = centredLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(kWebSite), this);
    site->setObjectName(QStringLiteral("site"));
    site->setTextFormat(Qt::RichText);
    site->setOpenExternalLinks(true);

    auto* ok = ui::dialogButton(this, lookup("&Ok"), "ok");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    for (QLabel* label : {name, version, brand, site})
        layout->addWidget(label);
    layout->addLayout(ui::buttonRow({}, {ok}));
    ui::keepTitleVisible(this);
}

} // namespace vxp::app
