/*
 * Builds four status-bar widgets in a fixed left-to-right order: operator, open-client icon,
 * client, and the situation panel. The show methods each replace just one label's text or pixmap.
 * The constructor gives each panel its label with an empty value, so the bar already has its
 * layout before anything is known.
 */
#include "shell/status_panels.h"

#include "catalog/language.h"
#include "shell/labelled_text.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QStyle>

namespace vxp::shell {

namespace {
constexpr int kIconSize = 16;

QLabel* addPanel(QMainWindow& window, const char* name, int stretch = 0) {
    auto* panel = new QLabel(&window);
    panel->setObjectName(QString::fromLatin1(name));
    window.statusBar()->addWidget(panel, stretch);
    return panel;
}
} // namespace

StatusPanels::StatusPanels(QMainWindow& window) {
    operatorName_ = addPanel(window, "statusPanel0");
    clientIcon_ = new QLabel(&window);
    window.statusBar()->addWidget(clientIcon_);
    client_ = addPanel(window, "statusPanel1");
    // Stretch 1 lets the situation panel take the remaining width of the bar.
    situation_ = addPanel(window, "statusPanel2", 1);
    showOperator({});
    showClient({});
    showSituation(catalog::programText("Modem"), {});
    showClientOpen(false);
}

void StatusPanels::showOperator(const QString& name) {
    operatorName_->setText(labelledText(catalog::programText("Usuário"), name));
}

void StatusPanels::showClient(const QString& customer) {
    client_->setText(labelledText(catalog::programText("Cliente"), customer));
}

// The style's standard yes and no dialog icons, scaled to 16 by 16 pixels, show whether a client
// is open.
void StatusPanels::showClientOpen(bool open) {
    const QStyle::StandardPixmap pixmap = open ? QStyle::SP_DialogYesButton : QStyle::SP_DialogNoButton;
    clientIcon_->setPixmap(clientIcon_->style()->standardIcon(pixmap).pixmap(kIconSize, kIconSize));
}

void StatusPanels::showSituation(const char* label, const QString& value) {
    situation_->setText(labelledText(label, value));
}

// Replaces the label-and-value form with the text exactly as given.
void StatusPanels::showLinkText(const QString& text) {
    situation_->setText(text);
}

} // namespace vxp::shell
