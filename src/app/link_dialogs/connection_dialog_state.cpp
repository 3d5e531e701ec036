/*
 * Computes the dialog's next state from its current state and one event, as a pure function that
 * keeps nothing between calls. nextState hands each event to its own helper, and each helper's
 * switch lists every state, mapping each one explicitly. The predicates at the end group states
 * for callers and nest: every transferPending state is sessionConnected, and every
 * sessionConnected state is linkActive.
 */
#include "app/link_dialogs/connection_dialog_state.h"

namespace vxp::app {

using State = ConnectionDialogState;
using Event = ConnectionDialogEvent;

namespace {

// A link that is being made or already running is kept, and any pending transfer is dropped in
// favour of the connection asked for. For example, Transferring becomes Connected and
// TransferStranded becomes Awaiting.
State shownForConnection(State state) {
    switch (state) {
    case State::Offline:
    case State::Awaiting:
    case State::TransferStranded:
        return State::Awaiting;
    case State::Connecting:
        return State::Connecting;
    case State::Connected:
    case State::TransferDue:
    case State::Transferring:
        return State::Connected;
    }
    // Every case above returns, so this is reached only for a value outside the enum, and the
    // state is kept.
    return state;
}

// A transfer asked for while Connecting also becomes TransferDue, because linkActive counts
// Connecting.
State shownForTransfer(State state) {
    return linkActive(state) ? State::TransferDue : State::TransferStranded;
}

// With a link active, the wait for the call back counts as Connecting; without one, the connection
// is still Awaiting.
State shownForCallBack(State state) {
    return linkActive(state) ? State::Connecting : State::Awaiting;
}

// Any pending action that completes leaves the session Connected. A stranded transfer has no link,
// so it goes Offline instead. Offline and Connected have nothing pending and stay as they are.
State completed(State state) {
    switch (state) {
    case State::Awaiting:
    case State::Connecting:
    case State::TransferDue:
    case State::Transferring:
        return State::Connected;
    case State::TransferStranded:
        return State::Offline;
    case State::Offline:
    case State::Connected:
        break;
    }
    return state;
}

// When the link is lost, a connection attempt returns to Awaiting so it can be tried again, and a
// pending transfer keeps its request as TransferStranded. States that had no link are unchanged.
State closed(State state) {
    switch (state) {
    case State::Connecting:
        return State::Awaiting;
    case State::Connected:
        return State::Offline;
    case State::TransferDue:
    case State::Transferring:
        return State::TransferStranded;
    case State::Offline:
    case State::Awaiting:
    case State::TransferStranded:
        break;
    }
    return state;
}

State givenUp(State state) {
    switch (state) {
    case State::Awaiting:
    case State::TransferStranded:
        return State::Offline;
    case State::TransferDue:
    case State::Transferring:
        // The session ends on its own once broken off.
        return State::Connected;
    case State::Offline:
    case State::Connecting: // the link being made closes, or the modem waits for the call back
    case State::Connected:
        break;
    }
    return state;
}

} // namespace

State nextState(State state, Event event) {
    switch (event) {
    case Event::ShownForConnection:
        return shownForConnection(state);
    case Event::ShownForTransfer:
        return shownForTransfer(state);
    case Event::ShownForCallBack:
        return shownForCallBack(state);
    case Event::LinkOpened:
        // This holds from any state: the operator connecting by a chosen kind always means a link
        // is now being made.
        return State::Connecting;
    case Event::TransferStarted:
        // Only a due transfer can start. A repeated or stray TransferStarted leaves the state
        // unchanged.
        return state == State::TransferDue ? State::Transferring : state;
    case Event::ActionCompleted:
        return completed(state);
    case Event::LinkClosed:
        return closed(state);
    case Event::GivenUp:
        return givenUp(state);
    }
    return state;
}

bool linkActive(State state) {
    return state == State::Connecting || sessionConnected(state);
}

bool sessionConnected(State state) {
    return state == State::Connected || transferPending(state);
}

// TransferStranded counts as pending here, even though it has no link.
bool actionPending(State state) {
    return state != State::Offline && state != State::Connected;
}

bool transferPending(State state) {
    return state == State::TransferDue || state == State::Transferring;
}

} // namespace vxp::app
