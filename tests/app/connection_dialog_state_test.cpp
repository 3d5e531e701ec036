// How the connection dialog's link and the showing's request move on.
#include "app/link_dialogs/connection_dialog_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace vxp::app {
namespace {

using State = ConnectionDialogState;
using Event = ConnectionDialogEvent;

// A start state and the events fed in order to nextState, with the final state and the two flags
// it must give.
struct Walk {
    const char* name;
    State from;
    std::vector<Event> events;
    State to;
    bool linkUp;  // the button ends the link rather than connecting
    bool pending; // a completion closes the dialog with OK
};

// Only each walk's final state is checked: for example Transferring with GivenUp gives Connected
// and a further LinkClosed gives Offline, while LinkClosed alone gives TransferStranded.
TEST(ConnectionDialogState, eventsMoveTheDialogAsTheLinkAndTheRequestGo) {
    // clang-format off
    const Walk walks[] = {
        {"choices offered", State::Offline, {Event::ShownForConnection}, State::Awaiting, false, true},
        {"connected", State::Offline, {Event::ShownForConnection, Event::LinkOpened, Event::ActionCompleted},
         State::Connected, true, false},
        {"failed try stays open for another", State::Awaiting, {Event::LinkOpened, Event::LinkClosed},
         State::Awaiting, false, true},
        {"closed while connecting", State::Connecting, {Event::GivenUp, Event::LinkClosed},
         State::Awaiting, false, true},
        {"running link shown, a completion elsewhere keeps it open", State::Connected,
         {Event::ShownForConnection, Event::ActionCompleted}, State::Connected, true, false},
        {"link still being made shown", State::Connecting, {Event::ShownForConnection},
         State::Connecting, true, true},
        {"session ended", State::Connected, {Event::LinkClosed}, State::Offline, false, false},
        {"transfer waits for the idle session", State::Connected, {Event::ShownForTransfer},
         State::TransferDue, true, true},
        {"transfer completed", State::Connected,
         {Event::ShownForTransfer, Event::TransferStarted, Event::ActionCompleted}, State::Connected, true, false},
        {"transfer broken off", State::Transferring, {Event::GivenUp}, State::Connected, true, false},
        {"broken off transfer's link closes", State::Transferring, {Event::GivenUp, Event::LinkClosed},
         State::Offline, false, false},
        {"transfer loses its link", State::Transferring, {Event::LinkClosed}, State::TransferStranded, false, true},
        {"transfer asked without a link", State::Offline, {Event::ShownForTransfer},
         State::TransferStranded, false, true},
        {"stranded transfer given up", State::TransferStranded, {Event::GivenUp}, State::Offline, false, false},
        {"started only when due", State::Connected, {Event::TransferStarted}, State::Connected, true, false},
        {"call back after the modem hung up", State::Connecting, {Event::LinkClosed, Event::ShownForCallBack},
         State::Awaiting, false, true},
        {"call back answered", State::Awaiting, {Event::ShownForCallBack, Event::ActionCompleted},
         State::Connected, true, false},
        {"call back on the dialog's modem link", State::Connected, {Event::ShownForCallBack},
         State::Connecting, true, true},
    };
    // clang-format on
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.name);
        State state = walk.from;
        // Each event is applied to the state the previous one left.
        for (const Event event : walk.events)
            state = nextState(state, event);
        EXPECT_EQ(state, walk.to);
        EXPECT_EQ(linkActive(state), walk.linkUp);
        EXPECT_EQ(actionPending(state), walk.pending);
    }
}

TEST(ConnectionDialogState, onlyADueOrRunningTransferIsBrokenOffByClosing) {
    // Every one of the seven states is checked.
    const State states[] = {State::Offline,     State::Awaiting,     State::Connecting,      State::Connected,
                            State::TransferDue, State::Transferring, State::TransferStranded};
    for (const State state : states) {
        // TransferStranded is left out: actionPending holds for it, but transferPending and
        // sessionConnected do not.
        const bool transfer = state == State::TransferDue || state == State::Transferring;
        // The state is printed as its number on a failure.
        EXPECT_EQ(transferPending(state), transfer) << int(state);
        EXPECT_EQ(sessionConnected(state), transfer || state == State::Connected) << int(state);
    }
}

} // namespace
} // namespace vxp::app
