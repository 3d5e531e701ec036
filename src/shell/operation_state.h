#pragma once
// What the operation toolbar and the pages of the main window allow in each
// window state (no client, client open, connected), operator profile and
// model of the open client. The window applies it; tests read it without a
// window.
#include "catalog/model_catalog.h"
#include "db/access_rights.h"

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
    bool dataPagesShown = false;       // "Mensagens", "Dispositivos sem fio"
    bool eventsShown = false;          // the "Eventos" button
    bool eventsEnabled = false;
    bool backupEnabled = false;
    // The transfer buttons of the names, wireless-device and event pages.
    bool pageTransfersEnabled = false;
};

// The profile may edit the configuration pages (Administrador, Supervisor).
inline bool editsConfiguration(db::Profile profile) {
    return db::possuiAutorizacao(db::ProgramFunction::EditorPages, profile);
}
// Operadores see the event log but edit nothing.
inline bool readsEvents(db::Profile profile) {
    return db::possuiAutorizacao(db::ProgramFunction::Events, profile);
}

OperationState operationState(WindowState state, db::Profile profile, catalog::ModelCode model);

} // namespace vxp::shell
