#include "shell/operation_state.h"

namespace vxp::shell {

OperationState operationState(WindowState state, int profile) {
    OperationState result;
    const bool editor = editsConfiguration(profile);
    result.clientsButtonEnabled = editor && state != WindowState::Connected;
    if (state == WindowState::NoClient) return result;
    result.selectReadsClose = true;
    result.connectEnabled = true;
    result.editorPageShown = editor;
    if (state == WindowState::Connected) {
        result.connectReadsDisconnect = true;
        result.transfersEnabled = editor;
        result.onlinePageShown = true;
    }
    return result;
}

} // namespace vxp::shell
