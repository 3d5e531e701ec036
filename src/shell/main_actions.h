#pragma once
// The main window's toolbars and the menu its transfer buttons pop up.
// "Arquivo" holds the program-wide dialogs, enabled by the operator's rights
// once he has logged in; "Operação" holds the open client's workflow, enabled
// as the window state allows. Made here with their captions, icons, object
// names and starting states; the window connects them to its workflow.
#include "shell/operation_state.h"

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

namespace vxp::shell {

enum class TransferDirection { Download, Upload };

struct MainActions {
    // Adds both toolbars to the window; the menu is the window's too.
    explicit MainActions(QMainWindow& window);

    // Arquivo.
    QToolBar* fileBar = nullptr;
    QAction* quit = nullptr;
    QAction* about = nullptr;
    QAction* history = nullptr;
    QAction* fleet = nullptr;
    QAction* communicationSettings = nullptr;
    QAction* users = nullptr;
    QAction* clients = nullptr;
    QAction* supervision = nullptr;
    QAction* finder = nullptr;
    QAction* manual = nullptr;

    // Operação.
    QToolBar* operationBar = nullptr;
    QAction* selectClient = nullptr;
    QAction* connectPanel = nullptr;
    QAction* download = nullptr;
    QAction* upload = nullptr;
    QAction* events = nullptr;
    QAction* backup = nullptr;
    QAction* save = nullptr;
    QAction* restoreBackup = nullptr;
    QAction* report = nullptr;

    // Under "Baixar configurações" and "Enviar configurações": the whole
    // configuration or the page being edited, in the direction of the button.
    QMenu* transferMenu = nullptr;
    QAction* transferAll = nullptr;
    QAction* transferPage = nullptr;
    TransferDirection transferDirection = TransferDirection::Download;

    // The operation toolbar as the window state allows; "&Clientes" follows
    // the state only once an operator has logged in.
    void showState(const OperationState& allowed, WindowState state, bool startedUp);
    // The menu's items for the direction; the page item only where the
    // configuration has pages.
    void setTransferDirection(TransferDirection direction, bool pageItemShown);
    // Pops the menu up under the button.
    void popUpTransferMenu(QAction& button);
};

} // namespace vxp::shell
