/*
 * Maps a Qt socket error to the operator's translated text, giving five common network failures
 * their own line.
 */
#include "link/socket_error_text.h"

#include "catalog/language.h"

namespace vxp::link {

using catalog::lookup;

QString socketErrorText(QAbstractSocket::SocketError error) {
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return lookup("Conexão recusada");
    case QAbstractSocket::HostNotFoundError:
        return lookup("Endereço não encontrado");
    case QAbstractSocket::SocketTimeoutError:
        return lookup("Tempo de conexão esgotado");
    case QAbstractSocket::RemoteHostClosedError:
        return lookup("A central encerrou a conexão");
    case QAbstractSocket::NetworkError:
        return lookup("Rede inacessível");
    // Any other error falls back to a general communication failure.
    default:
        return lookup("Falha de Comunicação");
    }
}

} // namespace vxp::link
