#pragma once
// What the relay handshakes (IP receiver account, cloud relay) tell the one
// who shows them: the connection dialog, the command-line tool, a test.
#include "link/session_listener.h"

#include <QString>

#include <optional>

namespace vxp::link {

// Each call comes from within one of the handshake's inputs (start, bytes,
// close, tick): the handshake must outlive the call, so a listener that wants
// it gone deletes it later, not from here.
class RelayHandshakeListener {
  public:
    virtual ~RelayHandshakeListener() = default;

    // The whole status line, translated ("Situação: Verificando conta").
    virtual void statusChanged(const QString& line) = 0;
    // The relay has joined the panel: the session may start over the same
    // transport, with this relay path code in its configuration.
    virtual void linked(int relayPathCode) = 0;
    // The handshake ended without a link, in one of the final states or
    // without one (relay silent or gone). closingStatus is the text of the
    // last status line; the caller closes the link.
    virtual void failed(std::optional<SessionEnd> reason, const QString& closingStatus) = 0;
};

} // namespace vxp::link
