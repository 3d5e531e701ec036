#pragma once
// What the session engine tells the one who shows it: the connection dialog,
// the command-line tool, a test.
#include <QString>

#include <cstdint>

namespace vxp::link {

// Final session states: each ends the session with its own status text.
enum class SessionEnd : std::uint8_t {
    NoAnswer = 144,
    UnexpectedReply = 145,
    CallBack = 146,
    WrongPassword = 147,
    NeedUpdate = 148,
    UnknownAuthentication = 149,
    AccountNotConnected = 154,
    PanelUnreachable = 155,
    ReceiverRefused = 156,
    UploadFailed = 157,
    MaxTimeReached = 158,
    AccountAlreadyConnected = 159,
};

enum class MessageIcon { Information, Warning, Error };

struct LinkMessage {
    QString caption;
    QString text;
    MessageIcon icon = MessageIcon::Information;
};

class SessionListener {
  public:
    virtual ~SessionListener() = default;

    // The whole status line, translated ("Situação: Conectado").
    virtual void statusChanged(const QString& line) = 0;
    virtual void progressChanged(std::int64_t value, std::int64_t maximum) = 0;
    // The connection or the requested transfer completed: the dialog's "OK".
    virtual void actionCompleted() = 0;
    // The session reached one of its final states (before the link closes).
    virtual void sessionFailed(SessionEnd reason) = 0;
    virtual void showMessage(const LinkMessage& message) = 0;
    // A live-monitoring session ended; maxTime when by the maximum connection time.
    virtual void monitoringEnded(bool maxTime) = 0;
    // The link is down and the transport closed.
    virtual void linkClosed() = 0;
    virtual void replyQueued() {}
};

} // namespace vxp::link
