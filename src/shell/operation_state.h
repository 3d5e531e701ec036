#pragma once
// What the operation toolbar and the pages of the main window allow in each
// window state (no client, client open, connected) and operator profile. The
// window applies it; tests read it without a window.

namespace vxp::shell {

enum class WindowState { NoClient, ClientOpen, Connected };

struct OperationState {
    bool selectReadsClose = false; // "Fechar edição" instead of "Selecionar cliente"
    bool connectEnabled = false;
    bool connectReadsDisconnect = false;
    bool transfersEnabled = false; // "Baixar configurações", "Enviar configurações"
    bool editorPageShown = false;  // "Edição"
    bool onlinePageShown = false;
    bool clientsButtonEnabled = false; // "&Clientes" of the Arquivo toolbar
};

// Profiles: 1 Administrador, 2 Supervisor, 3 Operador, 4 the most limited.
constexpr bool editsConfiguration(int profile) { return profile == 1 || profile == 2; }

OperationState operationState(WindowState state, int profile);

} // namespace vxp::shell
