// The open client's pages beside its configuration: the names ("Mensagens"),
// the wireless devices ("Dispositivos sem fio") and the event log
// ("Eventos"), made for the client; the transfers they ask for over the
// running session; the communication settings of the Arquivo toolbar.
#include "shell/main_window.h"

#include "app/link_dialogs/communication_settings_dialog.h"
#include "app/link_dialogs/connection_dialog.h"
#include "app/operators/rights_check.h"
#include "catalog/language.h"
#include "db/data_module.h"
#include "db/modem_settings.h"
#include "devices/devices_frame.h"
#include "editor/frame/programming_frame.h"
#include "events/events_frame.h"
#include "names/names_frame.h"

#include <QAction>
#include <QDialog>
#include <QLayout>
#include <QTabWidget>

namespace vxp::shell {

// The client's newest names and its device page; the event page is prepared
// when the operator first asks for it. The communicator has none of them.
void TFormMain::openDataPages() {
    ClientWorkspace& client = *workspace_;
    const link::RunTransfer run = [this](link::RequestedAction action, const link::TransferImages& images) {
        return runPageTransfer(action, images);
    };
    client.names = std::make_unique<names::TFrameMensagens>(data_, boxes_, pages_.names);
    client.names->setObjectName(QStringLiteral("namesFrame"));
    client.names->setTransferRunner(run);
    connect(client.names.get(), &names::TFrameMensagens::namesEditStateChanged, this,
            &TFormMain::updateSaveEnabled);
    pages_.names->layout()->addWidget(client.names.get());
    client.devices = std::make_unique<devices::TFrameDispRF>(data_, boxes_, pages_.devices);
    client.devices->setObjectName(QStringLiteral("devicesFrame"));
    client.devices->setTransferRunner(run);
    pages_.devices->layout()->addWidget(client.devices.get());
    client.events = std::make_unique<events::TFrameEventos>(data_, boxes_, pages_.events);
    client.events->setObjectName(QStringLiteral("eventsFrame"));
    client.events->setTransferRunner(run);
    connect(client.events.get(), &events::TFrameEventos::resultReported, this, &TFormMain::showResult);
    pages_.events->layout()->addWidget(client.events.get());
    applyPageTransfers(false);
    pages_.setShown(pages_.events, false);
    if (catalog::isCommunicator(client.model)) return;
    client.names->setModel(client.model);
    client.names->setClient(client.code);
    client.names->lerMensagens(0);
    client.names->iniciaPaginaMensagens();
    client.names->carregaPaginaMensagens();
    client.names->setNamesChanged(false);
    client.devices->setModel(client.model);
    client.devices->setClient(client.code);
}

void TFormMain::applyPageTransfers(bool enabled) {
    if (!workspace_) return;
    workspace_->names->setTransferEnabled(enabled);
    workspace_->devices->setTransferEnabled(enabled);
    workspace_->events->setDownloadEnabled(enabled);
}

// A page's transfer: the connection dialog runs it on the live session. A
// transfer the operator broke off ends the session, as the button would.
bool TFormMain::runPageTransfer(link::RequestedAction action, const link::TransferImages& images) {
    if (state_ != WindowState::Connected) return false;
    setOnlineAllowed(false);
    link::TransferImages buffers = images;
    buffers.configuration = &workspace_->configurationImage;
    link_->setImages(buffers);
    const bool completed = runTransfer(action, 0);
    pointLinkAtClient();
    if (!completed) reportUploadVerificationFailure();
    if (!completed && connectionDialog_->cancelledByUser()) btnConectarClick();
    return completed;
}

bool TFormMain::namesPageActive() const {
    return pages_.current(pages_.names);
}

// BtnEventosClick: the event page, prepared on its first showing per client.
void TFormMain::btnEventosClick() {
    if (!workspace_) return;
    ClientWorkspace& client = *workspace_;
    pages_.tabs->show();
    setOnlineAllowed(false);
    if (!pages_.shown(pages_.events)) {
        pages_.setShown(pages_.events, true);
        client.events->iniciaPaginaEventos(client.configurationImage, client.model, client.code, client.name,
                                           [&client] { return client.panel.firmware; });
        client.events->setDownloadEnabled(state_ == WindowState::Connected);
    }
    pages_.activate(pages_.events);
}

// Con&figuração: after OK the modem and the serial cable start again when
// anything they depend on changed.
void TFormMain::openCommunicationSettings() {
    if (!app::mayUseButton(data_, db::ProgramFunction::CommunicationSettings, boxes_, this)) return;
    if (!settingsDialog_) settingsDialog_ = std::make_unique<app::TFormConfig>(data_, boxes_, this);
    const link::ModemConfig before = db::readModemConfig(data_).value_or(link::ModemConfig{});
    settingsDialog_->carregaConfig();
    settingsDialog_->carregaItens();
    const bool accepted = settingsDialog_->exec() == QDialog::Accepted;
    // The receivers are written at once by their own buttons, also on Cancel.
    updateStartView();
    if (!accepted) return;
    const link::ModemConfig after = db::readModemConfig(data_).value_or(link::ModemConfig{});
    const bool portsChanged =
        before.modemEnabled != after.modemEnabled || before.modemPort != after.modemPort ||
        before.serialEnabled != after.serialEnabled || before.serialPort != after.serialPort ||
        before.initString.trimmed() != after.initString.trimmed();
    if (!portsChanged || state_ == WindowState::Connected) return;
    link_->disconnect();
    restartModem();
}

} // namespace vxp::shell
