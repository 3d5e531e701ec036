/*
 * Builds the main window's two fixed toolbars, "Arquivo" and, on a new row, "Operação", plus the
 * menu the transfer buttons pop up. Each action gets an icon from the window's style, a caption
 * looked up in the catalog and an object name. The constructor must run first, since the other
 * methods use the pointers it fills. After that, showState recasts the operation buttons from an
 * OperationState. setTransferDirection relabels the menu before popUpTransferMenu shows it under
 * the pressed button.
 */
#include "shell/main_actions.h"

#include "catalog/language.h"

#include <QAction>
#include <QCursor>
#include <QMainWindow>
#include <QMenu>
#include <QStyle>
#include <QToolBar>

namespace vxp::shell {

namespace {

// The icon comes from the style of the given widget, so no image files are needed.
QIcon standardIcon(const QWidget& widget, QStyle::StandardPixmap pixmap) {
    return widget.style()->standardIcon(pixmap);
}

// The object name lets code find the action by name, for instance with findChild.
QAction* addAction(QToolBar& bar, QStyle::StandardPixmap pixmap, const QString& caption, const char* name) {
    QAction* action = bar.addAction(standardIcon(bar, pixmap), caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

QToolBar* addToolBar(QMainWindow& window, const QString& caption, const char* name) {
    QToolBar* bar = window.addToolBar(caption);
    bar->setObjectName(QString::fromLatin1(name));
    // The bar stays where it was added; the user cannot drag it to another edge.
    bar->setMovable(false);
    return bar;
}

} // namespace

MainActions::MainActions(QMainWindow& window) {
    // This applies to every toolbar of the window, so each caption shows under its icon.
    window.setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    fileBar = addToolBar(window, catalog::lookup("Arquivo"), "fileBar");
    QToolBar& file = *fileBar;
    quit = addAction(file, QStyle::SP_DialogCloseButton, catalog::lookup("&Encerrar"), "quitAction");
    about = addAction(file, QStyle::SP_MessageBoxInformation, catalog::lookup("&Sobre"), "aboutAction");
    history =
        addAction(file, QStyle::SP_FileDialogDetailedView, catalog::lookup("&Histórico"), "historyAction");
    fleet = addAction(file, QStyle::SP_DriveNetIcon, catalog::lookup("Frota"), "fleetAction");
    communicationSettings = addAction(file, QStyle::SP_ComputerIcon, catalog::lookup("Con&figuração"),
                                      "communicationSettingsAction");
    users = addAction(file, QStyle::SP_DirHomeIcon, catalog::lookup("&Usuários"), "usersAction");
    clients = addAction(file, QStyle::SP_DirIcon, catalog::lookup("&Clientes"), "clientsAction");
    supervision =
        addAction(file, QStyle::SP_FileDialogListView, catalog::lookup("S&upervisão"), "supervisionAction");
    finder = addAction(file, QStyle::SP_FileDialogContentsView, catalog::lookup("&Buscador"), "finderAction");
    manual = addAction(file, QStyle::SP_DialogHelpButton, catalog::lookup("&Manual"), "manualAction");
    // Until an operator has logged in, only what needs no rights.
    for (QAction* action : {history, fleet, communicationSettings, users, clients, supervision})
        action->setEnabled(false);

    // The break puts the operation toolbar on a row below the file toolbar.
    window.addToolBarBreak();
    operationBar = addToolBar(window, catalog::lookup("Operação"), "operationBar");
    QToolBar& operation = *operationBar;
    selectClient = addAction(operation, QStyle::SP_DialogOpenButton, catalog::lookup("Selecionar cliente"),
                             "selectClientAction");
    connectPanel = addAction(operation, QStyle::SP_MediaPlay, catalog::lookup("Conectar"), "connectAction");
    download =
        addAction(operation, QStyle::SP_ArrowDown, catalog::lookup("Baixar configurações"), "downloadAction");
    upload =
        addAction(operation, QStyle::SP_ArrowUp, catalog::lookup("Enviar configurações"), "uploadAction");
    events = addAction(operation, QStyle::SP_FileDialogInfoView, catalog::lookup("Eventos"), "eventsAction");
    backup = addAction(operation, QStyle::SP_DriveHDIcon, catalog::lookup("Backup"), "backupAction");
    save = addAction(operation, QStyle::SP_DialogSaveButton, catalog::lookup("Salvar edição"), "saveAction");
    restoreBackup = addAction(operation, QStyle::SP_BrowserReload, catalog::lookup("Recuperar backup"),
                              "restoreBackupAction");
    // The button is created hidden; nothing in this file shows it again.
    restoreBackup->setVisible(false);
    report = addAction(operation, QStyle::SP_FileIcon, catalog::lookup("Relatório"), "reportAction");

    // The window is the menu's parent, so the menu is deleted along with the window. Both items
    // start without text because setTransferDirection sets their captions.
    transferMenu = new QMenu(&window);
    transferAll = transferMenu->addAction(QString());
    transferAll->setObjectName(QStringLiteral("transferAllAction"));
    transferPage = transferMenu->addAction(QString());
    transferPage->setObjectName(QStringLiteral("transferPageAction"));
}

void MainActions::showState(const OperationState& allowed, WindowState state, bool startedUp) {
    const QWidget& bar = *operationBar;
    // Caption and icon switch together. For example, with selectReadsClose true the button reads
    // "Fechar edição" and shows the close icon.
    selectClient->setText(catalog::lookup(allowed.selectReadsClose ? "Fechar edição" : "Selecionar cliente"));
    selectClient->setIcon(standardIcon(bar, allowed.selectReadsClose ? QStyle::SP_DialogCloseButton
                                                                     : QStyle::SP_DialogOpenButton));
    connectPanel->setEnabled(allowed.connectEnabled);
    connectPanel->setText(catalog::lookup(allowed.connectReadsDisconnect ? "Desconectar" : "Conectar"));
    connectPanel->setIcon(
        standardIcon(bar, allowed.connectReadsDisconnect ? QStyle::SP_MediaStop : QStyle::SP_MediaPlay));
    download->setEnabled(allowed.transfersEnabled);
    upload->setEnabled(allowed.transfersEnabled);
    // Saving is only forced off when no client is open; in other states this call leaves its
    // enabled state as it was.
    if (state == WindowState::NoClient) save->setEnabled(false);
    // Before start-up has finished, "&Clientes" keeps the disabled state the constructor gave it.
    if (startedUp) clients->setEnabled(allowed.clientsButtonEnabled);
    // With no client open the button stays visible, and whether it can be pressed still follows
    // eventsEnabled.
    events->setVisible(allowed.eventsShown || state == WindowState::NoClient);
    events->setEnabled(allowed.eventsEnabled);
    backup->setEnabled(allowed.backupEnabled);
    // The report button follows the same flag as the backup button.
    report->setEnabled(allowed.backupEnabled);
}

void MainActions::setTransferDirection(TransferDirection direction, bool pageItemShown) {
    // The stored direction tells the menu's handlers which way to transfer.
    transferDirection = direction;
    const bool downloading = direction == TransferDirection::Download;
    transferAll->setText(
        catalog::lookup(downloading ? "Baixar todas as configurações" : "Enviar todas as configurações"));
    transferPage->setText(catalog::lookup(downloading ? "Baixar configurações da aba atual"
                                                      : "Enviar configurações da aba atual"));
    transferPage->setVisible(pageItemShown);
}

void MainActions::popUpTransferMenu(QAction& button) {
    // widgetForAction returns the toolbar button for the action, or null when the action is not on
    // this bar. The menu opens at the button's lower-left corner in screen coordinates; for a
    // button 30 pixels high that is its local point (0, 30). Without a button, it opens at the
    // mouse cursor.
    QWidget* widget = operationBar->widgetForAction(&button);
    transferMenu->popup(widget ? widget->mapToGlobal(QPoint(0, widget->height())) : QCursor::pos());
}

} // namespace vxp::shell
