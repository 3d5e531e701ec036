/*
 * Derives the toolbar and page flags from window state, profile and model. Every flag starts
 * false, and NoClient sets only the clients button. An open client adds the editing, event and
 * backup flags, and Connected adds the transfer and online flags on top.
 */
#include "shell/operation_state.h"

namespace vxp::shell {

OperationState operationState(WindowState state, db::Profile profile, catalog::ModelCode model) {
    OperationState result;
    const bool editor = editsConfiguration(profile);
    // Clients can't be switched during a connection: an editing profile that is connected gets
    // false.
    result.clientsButtonEnabled = editor && state != WindowState::Connected;
    if (state == WindowState::NoClient) return result;
    result.selectReadsClose = true;
    result.connectEnabled = true;
    result.editorPageShown = editor;
    // The communicator keeps no names, wireless devices or event log.
    const bool panelData = !catalog::isCommunicator(model);
    result.dataPagesShown = editor && panelData;
    result.eventsShown = panelData;
    result.eventsEnabled = panelData && readsEvents(profile);
    result.backupEnabled = editor;
    if (state == WindowState::Connected) {
        result.connectReadsDisconnect = true;
        result.transfersEnabled = editor;
        result.onlinePageShown = true;
        result.pageTransfersEnabled = true;
    }
    return result;
}

} // namespace vxp::shell
