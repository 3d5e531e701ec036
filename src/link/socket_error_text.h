#pragma once
// The operator's text for a failed network connection: Qt's own socket error
// strings are English and name library details the operator cannot act on.
#include <QAbstractSocket>
#include <QString>

namespace vxp::link {

QString socketErrorText(QAbstractSocket::SocketError error);

} // namespace vxp::link
