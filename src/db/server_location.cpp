/*
 * Turns the saved database settings into the connection string the program opens, the server name
 * it registers with, and the operator's message when the server cannot be reached. All three
 * functions read only DatabaseSettings and keep no state of their own.
 */
#include "db/server_location.h"

#include "catalog/app_info.h"
#include "catalog/language.h"
#include "catalog/program_folder.h"

namespace vxp::db {

using catalog::lookup;

QString caminhoBaseDados(const DatabaseSettings& settings, const QString& server) {
    if (settings.local) return catalog::programFilePath(QString::fromLatin1(kDatabaseFileName));

    QString host = withoutLeadingBackslashes(server.isEmpty() ? settings.server : server).trimmed();
    QString path;
    if (settings.adv) {
        host = withoutLeadingBackslashes(settings.advServer).trimmed();
        path = host.isEmpty() ? settings.advPath : host + u':' + settings.advPath;
    }
    if (path.isEmpty()) path = (host.isEmpty() ? QStringLiteral("127.0.0.1") : host) + u':' + settings.alias;
    return path;
}

QString registrationServer(const DatabaseSettings& settings) {
    QString host = withoutLeadingBackslashes(settings.adv ? settings.advServer : QString()).trimmed();
    if (host.isEmpty()) host = withoutLeadingBackslashes(settings.server).trimmed();
    return host.isEmpty() ? QStringLiteral("127.0.0.1") : host;
}

QString mensagemFalhaServidor(const DatabaseSettings& settings, const QString& server) {
    // A server passed in is used as given, only upper-cased. The Server setting has its leading
    // backslashes dropped first.
    const QString name = (server.isEmpty() ? withoutLeadingBackslashes(settings.server) : server).toUpper();
    const QString quoted = u'"' + name + u'"';
    QString text = lookup("Não foi possível conectar com o servidor de base de dados") + u' ' + quoted +
                   QStringLiteral("\n\n") +
                   lookup("Verifique se o gerenciador de base de dados está em execução no servidor") + u' ' +
                   quoted + u'\n';
    // Both sides are upper-cased, so "central" and "CENTRAL" count as this computer, and the line
    // about the network is left out.
    if (name != catalog::computerName().toUpper())
        text += lookup("Verifique se é possível acessar o servidor") + u' ' + quoted + u' ' +
                lookup("em sua rede") + u'\n';
    return text +
           lookup("Ou configure o nome do computador em que está instaldo o gerenciador de base de dados");
}

} // namespace vxp::db
