/*
 * Builds the tab holders of a client's pages once and switches them by tab visibility instead of
 * adding or removing tabs. Every method finds a page by its index in the tabs, so it works only
 * with the holders made here. showArea keeps the tab widget hidden while no tab is visible, and
 * moves the front to the first visible page when the current one is hidden.
 */
#include "shell/client_pages.h"

#include "catalog/language.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vxp::shell {

namespace {

// Each holder gets a vertical layout with no margins; placeScrolled and the page owners add their
// widgets into it.
QWidget* addHolder(QTabWidget& tabs, const char* caption, const char* name) {
    auto* page = new QWidget(&tabs);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    page->setObjectName(QString::fromLatin1(name));
    tabs.addTab(page, catalog::lookup(caption));
    return page;
}

} // namespace

ClientPages::ClientPages(QWidget& parent) {
    clientName = new QLineEdit(&parent);
    clientName->setObjectName(QStringLiteral("clientName"));
    clientName->setReadOnly(true);
    clientName->hide();
    tabs = new QTabWidget(&parent);
    tabs->setObjectName(QStringLiteral("clientPages"));
    tabs->setTabsClosable(true);
    QTabWidget& pages = *tabs;
    editor = addHolder(pages, catalog::programText("Edição"), "editorPage");
    names = addHolder(pages, catalog::programText("Mensagens"), "namesPage");
    devices = addHolder(pages, catalog::programText("Dispositivos sem fio"), "devicesPage");
    online = addHolder(pages, catalog::programText("Online"), "onlinePage");
    events = addHolder(pages, catalog::programText("Eventos"), "eventsPage");
    backupConfiguration =
        addHolder(pages, catalog::programText("Backup programação"), "backupConfigurationPage");
    backupNames = addHolder(pages, catalog::programText("Backup mensagens"), "backupNamesPage");
    // Every page starts hidden, and so does the tab widget; pages are shown as a client opens.
    for (int i = 0; i < tabs->count(); ++i)
        tabs->setTabVisible(i, false);
    tabs->hide();
}

bool ClientPages::shown(const QWidget* page) const {
    return tabs->isTabVisible(tabs->indexOf(page));
}

void ClientPages::setShown(QWidget* page, bool shown) {
    tabs->setTabVisible(tabs->indexOf(page), shown);
}

bool ClientPages::current(const QWidget* page) const {
    return tabs->currentWidget() == page;
}

void ClientPages::setCaption(QWidget* page, const QString& caption) {
    tabs->setTabText(tabs->indexOf(page), caption);
}

void ClientPages::activate(QWidget* page) {
    const int index = tabs->indexOf(page);
    // A page not among the tabs (index -1) or a hidden one leaves the front page as it is.
    if (index < 0 || !tabs->isTabVisible(index)) return;
    tabs->setCurrentIndex(index);
}

// Unlike activate, this checks no visibility; the backup views call setShown on the page before
// bringing it forward.
void ClientPages::bringForward(QWidget* page) {
    tabs->show();
    tabs->setCurrentWidget(page);
}

void ClientPages::showArea() {
    bool anyVisible = false;
    for (int i = 0; i < tabs->count(); ++i)
        anyVisible = anyVisible || tabs->isTabVisible(i);
    tabs->setVisible(anyVisible);
    // Example: with the current tab hidden and tabs 1 and 4 shown, tab 1 comes to the front.
    if (!anyVisible || tabs->isTabVisible(tabs->currentIndex())) return;
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->isTabVisible(i)) {
            tabs->setCurrentIndex(i);
            return;
        }
    }
}

void ClientPages::hideClientPages() {
    // The online page is left out, so a session still hanging up keeps its page.
    for (QWidget* page : {editor, names, devices, events, backupConfiguration, backupNames})
        setShown(page, false);
}

// The editors' pages are taller than a small screen: they scroll inside
// their page instead of stretching the window.
void placeScrolled(QWidget& holder, QWidget& content) {
    // The first call adds the area to the holder's layout; later calls reuse it and only swap the
    // content.
    auto* area = holder.findChild<QScrollArea*>();
    if (area == nullptr) {
        area = new QScrollArea(&holder);
        area->setWidgetResizable(true);
        area->setFrameShape(QFrame::NoFrame);
        holder.layout()->addWidget(area);
    }
    area->setWidget(&content);
}

} // namespace vxp::shell
