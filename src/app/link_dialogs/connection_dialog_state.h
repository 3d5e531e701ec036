#pragma once
// Where the connection dialog stands with its link and with what its showing
// was asked for, and how the link's events move it on.
#include <QtGlobal>

namespace vxp::app {

enum class ConnectionDialogState : quint8 {
    Offline,      // no link of the dialog's, nothing asked pending
    Awaiting,     // a connection is asked for; no link yet (choices offered, a failed try, a call back due)
    Connecting,   // the link is being made; the panel has not accepted the password yet
    Connected,    // the session runs; nothing asked pending
    TransferDue,  // a transfer is asked for on the running link; it starts once the session is idle
    Transferring, // the transfer asked for runs
    TransferStranded, // a transfer is asked for but the link is gone: "Conectar" gives it up
};

enum class ConnectionDialogEvent : quint8 {
    ShownForConnection,
    ShownForTransfer,
    ShownForCallBack, // the modem waits for the panel's call back
    LinkOpened,       // the operator connects by a chosen kind
    TransferStarted,
    ActionCompleted, // the connection or the transfer asked for completed
    LinkClosed,
    GivenUp, // the operator broke off or closed the dialog
};

ConnectionDialogState nextState(ConnectionDialogState state, ConnectionDialogEvent event);

// From the link's opening until it closes.
bool linkActive(ConnectionDialogState state);
// The session runs with the panel's password accepted.
bool sessionConnected(ConnectionDialogState state);
// What this showing was asked for has not completed.
bool actionPending(ConnectionDialogState state);
// A transfer asked for is due or running on the link: closing breaks it off.
bool transferPending(ConnectionDialogState state);

} // namespace vxp::app
