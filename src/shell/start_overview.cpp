/*
 * Builds the two things the start screen lists. recentClients reads the operator's history joined
 * to the clients table, giving one row per client with its newest entry time. connectionKindLines
 * turns the modem settings and a receiver count into translated text lines. Neither function keeps
 * state, and the caller hands both results to the view.
 */
#include "shell/start_overview.h"

#include "catalog/language.h"
#include "db/data_module.h"
#include "db/transaction.h"

namespace vxp::shell {

// The join drops history entries whose client row no longer exists, and ROWS ? caps the result at
// limit rows. Grouping by client folds many entries into one row, whose lastUse is
// MAX(HST_DATARG).
std::optional<QList<RecentClient>> recentClients(db::DataModule& data, int operatorCode, int limit) {
    // History codes grow with time, so the newest entry is the highest code
    // also when two fall within the same second.
    return db::readRows(
        data.mainConnection(),
        QStringLiteral("SELECT C.ORX_CODIGO, C.ORX_DESCRICAO, C.ORX_CLIENTE, MAX(H.HST_DATARG) "
                       "FROM HISTORICO H JOIN ORXCLIENTE C ON C.ORX_CODIGO = "
                       "H.ORXCLIENTE_ORXCODIGO WHERE H.USUARIO_USUCODIGO = ? "
                       "GROUP BY C.ORX_CODIGO, C.ORX_DESCRICAO, C.ORX_CLIENTE "
                       "ORDER BY MAX(H.HST_CODIGO) DESC ROWS ?"),
        {operatorCode, limit}, [](const QSqlQuery& query) {
            // Description and customer are trimmed of surrounding blanks before they are shown.
            return RecentClient{query.value(0).toInt(), query.value(1).toString().trimmed(),
                                query.value(2).toString().trimmed(), query.value(3).toDateTime()};
        });
}

// Each line is a label, a colon and a value. A disabled modem or serial port shows the shared
// disabled text, and a receiver count of zero or less reads as none registered.
QStringList connectionKindLines(const link::ModemConfig& modem, int receivers) {
    using catalog::lookup;
    const QString disabled = lookup("não habilitada");
    return {
        lookup("Ethernet (TCP/IP)"),
        lookup("Linha telefônica") + QStringLiteral(": ") +
            (modem.modemEnabled ? lookup("modem na COM%1").arg(modem.modemPort) : disabled),
        lookup("Porta serial") + QStringLiteral(": ") +
            (modem.serialEnabled ? QStringLiteral("COM%1").arg(modem.serialPort) : disabled),
        lookup("Receptor IP") + QStringLiteral(": ") +
            (receivers > 0 ? lookup("%1 cadastrado(s)").arg(receivers) : lookup("nenhum cadastrado")),
    };
}

} // namespace vxp::shell
