/*
 * Turns the final state of a session into what the operator sees: a status line with the
 * translated "Situação: " prefix, the status text for each end reason, and a message box for three
 * of those reasons. Every text goes through lookup, so the operator sees it translated. statusText
 * undoes what statusLine adds, so the two must keep the same format.
 */
#include "link/session_end_texts.h"

#include "catalog/language.h"

namespace vxp::link {

using catalog::lookup;

QString statusLine(const QString& text) {
    return lookup("Situação") + QStringLiteral(": ") + text;
}

// The prefix is statusLine of an empty text, so it follows any change to statusLine's format. With
// P as that prefix, "P + Conectado" gives "Conectado", and a line without P comes back unchanged.
QString statusText(const QString& line) {
    const QString prefix = statusLine(QString());
    return line.startsWith(prefix) ? line.mid(prefix.size()) : line;
}

QString sessionEndStatusText(SessionEnd reason) {
    switch (reason) {
    case SessionEnd::NoAnswer:
        return lookup("Não recebeu resposta");
    case SessionEnd::UnexpectedReply:
        return lookup("Recebido resposta inesperada");
    case SessionEnd::CallBack:
        return lookup("A central realizará call back");
    case SessionEnd::WrongPassword:
        return lookup("Senha incorreta");
    case SessionEnd::NeedUpdate:
        return lookup("Necessário versão mais recente");
    case SessionEnd::UnknownAuthentication:
        return lookup("Modo de autenticação desconhecido");
    case SessionEnd::AccountNotConnected:
        return lookup("A conta configurada para este cliente não está conectada");
    case SessionEnd::PanelUnreachable:
        return lookup("Não foi possível conectar à central");
    case SessionEnd::ReceiverRefused:
        return lookup("Receptor IP recusou a conexão da aplicação");
    case SessionEnd::UploadFailed:
        return lookup("Falha ao enviar programações");
    case SessionEnd::MaxTimeReached:
        return lookup("Tempo máximo de conexão foi alcançado");
    case SessionEnd::AccountAlreadyConnected:
        return lookup("Já existe conexão para esta conta");
    }
    // Reached only for a value outside the listed cases, which gives an empty text.
    return {};
}

// phoneLink changes only the second line of the WrongPassword box. Only CallBack, WrongPassword
// and NeedUpdate have a box; every other reason gives nullopt.
std::optional<LinkMessage> sessionEndMessage(SessionEnd reason, bool phoneLink) {
    switch (reason) {
    case SessionEnd::CallBack:
        return LinkMessage{lookup("Informação"),
                           lookup("A central está configurada para realizar call back.") + QChar('\n') +
                               lookup("Esta chamada será encerrada, pois a central entrará em contato"),
                           MessageIcon::Warning};
    case SessionEnd::WrongPassword:
        return LinkMessage{
            lookup("Erro"),
            lookup("A senha configurada está incorreta.") + QChar('\n') +
                (phoneLink ? lookup("A chamada será encerrada") : lookup("A conexão será encerrada")),
            MessageIcon::Error};
    case SessionEnd::NeedUpdate:
        return LinkMessage{lookup("Informação"),
                           lookup("É necessário versão de software de download mais recente.") +
                               QStringLiteral("\n\n") +
                               lookup("Acesso o site da Norvalis e realize download da versão mais recente"),
                           MessageIcon::Warning};
    default:
        return std::nullopt;
    }
}

} // namespace vxp::link
