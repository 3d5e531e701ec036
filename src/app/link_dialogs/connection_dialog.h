#pragma once
// The connection dialog (TFormConexao), the window of the panel link. Shown
// for a connection, the operator picks how to reach the panel and connects;
// it closes with OK once the panel accepted the password. Shown again while
// the session runs, with a transfer asked for, it starts that transfer on the
// running session as soon as the session is idle, shows its progress and
// closes with OK when the link reports it completed; closing it or pressing
// "Desconecta" breaks the transfer off and ends the session.
#include "app/link_dialogs/connection_dialog_state.h"
#include "link/link_choices.h"
#include "link/link_kind.h"
#include "link/panel_link.h"
#include "ui/message_boxes.h"

#include <QDateTime>
#include <QDialog>
#include <QTimer>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace vxp::app {

class TFormConexao final : public QDialog {
    Q_OBJECT
  public:
    explicit TFormConexao(link::PanelLink& link, ui::MessageBoxes boxes = ui::standardMessageBoxes(),
                          QWidget* parent = nullptr);

    // The client's data; lastKind is ORX_LASTCONN (any other value for none).
    void setConnection(const link::PanelConnection& connection, const link::LinkOptions& options,
                       link::LinkKind lastKind);
    void setAvailability(bool modemReady, bool modemEnabled, bool serialCableEnabled);
    void setRequestedAction(link::RequestedAction action, int tabIndex);
    // 0 none, 1 preselect LAN, 2 connect by IP receiver account at once; used
    // by the next showing only.
    void setAutoConnectMode(int mode);

    bool connected() const { return sessionConnected(state_); }
    bool cancelledByUser() const { return cancelledByUser_; }
    link::LinkKind chosenKind() const { return chosenKind_; }
    QDateTime startTime() const { return startTime_; }

    // "&Fechar", Escape and the window's close: a transfer still running is
    // broken off, a connection still being made is given up.
    void reject() override;

  signals:
    void statusTextChanged(const QString& text);
    void connectionKindUsed(vxp::link::LinkKind kind);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    enum class ButtonFace { Connect, Disconnect, HangUp };

    void formShow();
    void offerChoices();
    link::LinkChoices offeredChoices() const;
    void btnConectarClick();
    void iniciaConexao(link::LinkKind kind);
    void breakOff();
    void startTransferWhenIdle();
    void timerConexaoAutoTimer();

    void onStatus(const QString& line);
    void onProgress(qint64 value, qint64 maximum);
    void onActionCompleted();
    void onMessage(const link::LinkMessage& message);
    void onModemState(link::ModemStateCode code);
    void onLinkClosed();

    void move(ConnectionDialogEvent event);

    void showStatus(const QString& line);
    void setButtonFace(ButtonFace face);
    void showLinkFace();
    void enableChoices(bool enabled);
    bool sessionRunning();

    link::PanelLink& link_;
    ui::MessageBoxes boxes_;

    link::PanelConnection connection_;
    link::LinkOptions options_;
    int lastKind_ = 0;
    link::LinkAvailability availability_;
    link::RequestedAction action_ = link::RequestedAction::Connect;
    int tabIndex_ = 0;
    link::AutoConnectMode autoConnect_ = link::AutoConnectMode::None;

    ConnectionDialogState state_ = ConnectionDialogState::Offline;
    bool cancelledByUser_ = false;
    link::LinkKind chosenKind_ = link::LinkKind::LanTcp;
    QDateTime startTime_;

    QGroupBox* choicesBox_;
    QButtonGroup* choices_;
    QGroupBox* progressBox_;
    QProgressBar* progress_;
    QLabel* status_;
    QPushButton* connect_;
    QPushButton* close_;
    QTimer autoConnectTimer_;
};

} // namespace vxp::app
