/*
 * Checks that socket errors reach the operator as the program's Portuguese texts. A table test
 * runs each QAbstractSocket error through socketErrorText. A live test opens a TcpTransport toward
 * a closed local port and waits for its failed signal to carry the refusal text.
 */
#include "link/socket_error_text.h"

#include "../support/core_application.h"
#include "link/tcp_transport.h"
#include "pty_test_support.h" // waitUntil

#include <QHostAddress>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <optional>

namespace vxp::link {
namespace {

// Errors with no text of their own share the generic "Falha de Comunicação", as the last three
// rows show.
TEST(SocketErrorText, commonErrors_haveTheProgramsPortugueseText) {
    const struct {
        QAbstractSocket::SocketError error;
        const char* text;
    } cases[] = {
        {QAbstractSocket::ConnectionRefusedError, "Conexão recusada"},
        {QAbstractSocket::HostNotFoundError, "Endereço não encontrado"},
        {QAbstractSocket::SocketTimeoutError, "Tempo de conexão esgotado"},
        {QAbstractSocket::RemoteHostClosedError, "A central encerrou a conexão"},
        {QAbstractSocket::NetworkError, "Rede inacessível"},
        {QAbstractSocket::SocketAccessError, "Falha de Comunicação"},
        {QAbstractSocket::ProxyConnectionRefusedError, "Falha de Comunicação"},
        {QAbstractSocket::UnknownSocketError, "Falha de Comunicação"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(socketErrorText(c.error), QString::fromUtf8(c.text)) << c.error;
}

// A port nobody listens on: the operator reads the refusal in Portuguese.
TEST(SocketErrorText, tcpLinkToAClosedPort_failsWithConexaoRecusada) {
    const test_support::CoreApplication app;
    // Listening on an automatically chosen local port and closing it again yields a port number
    // that nothing listens on at that moment.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();

    TcpTransport transport(QStringLiteral("127.0.0.1"), port);
    std::optional<QString> reason;
    // The failed signal's text is kept in reason, so the wait below ends as soon as any text
    // arrives.
    QObject::connect(&transport, &Transport::failed, [&reason](const QString& text) { reason = text; });
    transport.open();
    ASSERT_TRUE(testing::waitUntil([&reason] { return reason.has_value(); }));
    EXPECT_EQ(*reason, QStringLiteral("Conexão recusada"));
}

} // namespace
} // namespace vxp::link
