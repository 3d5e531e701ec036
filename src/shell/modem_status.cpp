/*
 * Turns an optional modem state into the status panel text and, for the three failure codes, the
 * error box text, each looked up in the program's language catalog. The port number reaches only
 * the PortFailed texts.
 */
#include "shell/modem_status.h"

#include "catalog/language.h"

namespace vxp::shell {

ModemStatus modemStatus(std::optional<link::ModemStateCode> state, int port) {
    if (!state) return {catalog::lookup("Desabilitado"), {}};
    // Built before the switch; port 3 gives " COM3", with the leading space separating it from the
    // looked-up text.
    const QString comPort = QStringLiteral(" COM%1").arg(port);
    switch (*state) {
    case link::ModemStateCode::Ready:
        return {catalog::lookup("Iniciado"), {}};
    case link::ModemStateCode::Initialising:
        return {catalog::lookup("Iniciando. Aguarde..."), {}};
    case link::ModemStateCode::PortFailed:
        return {catalog::lookup("Falha ao iniciar") + comPort,
                catalog::lookup("Não foi possível iniciar a porta serial") + comPort};
    case link::ModemStateCode::InitError:
        return {catalog::lookup("Falha ao iniciar"),
                catalog::lookup("Falha ao iniciar modem. Verifique comando de iniciação do modem")};
    case link::ModemStateCode::NoAnswer:
        return {catalog::lookup("Falha ao iniciar"),
                catalog::lookup("Erro ao iniciar modem, time out ao esperar resposta do modem")};
    }
    // Reached only for a value outside the listed enumerators, and reads like the no-state case.
    return {catalog::lookup("Desabilitado"), {}};
}

} // namespace vxp::shell
