// The modem's states as the status bar's third panel and the error box show
// them: the texts of the main window's modem table.
#include "shell/modem_status.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace vxp::shell {
namespace {

using link::ModemStateCode;

struct StatusCase {
    std::optional<ModemStateCode> state;
    const char* text;
    const char* error;
};

// The source texts of a text whose pieces the language file may lack
// ("LA(…)" marks such a piece).
QString sourceTexts(QString shown) {
    static const QRegularExpression missing(QStringLiteral("LA\\(([^)]*)\\)"));
    return shown.replace(missing, QStringLiteral("\\1"));
}

TEST(ModemStatus, eachStateShowsItsTextAndAFailureItsErrorBox) {
    const StatusCase cases[] = {
        {ModemStateCode::Ready, "Iniciado", ""},
        {ModemStateCode::Initialising, "Iniciando. Aguarde...", ""},
        {ModemStateCode::PortFailed, "Falha ao iniciar COM4", "Não foi possível iniciar a porta serial COM4"},
        {ModemStateCode::InitError, "Falha ao iniciar",
         "Falha ao iniciar modem. Verifique comando de iniciação do modem"},
        {ModemStateCode::NoAnswer, "Falha ao iniciar",
         "Erro ao iniciar modem, time out ao esperar resposta do modem"},
        {std::nullopt, "Desabilitado", ""},
    };
    for (const StatusCase& c : cases) {
        const ModemStatus status = modemStatus(c.state, 4);
        EXPECT_EQ(sourceTexts(status.text), QString::fromUtf8(c.text));
        EXPECT_EQ(sourceTexts(status.error), QString::fromUtf8(c.error)) << c.text;
    }
}

} // namespace
} // namespace vxp::shell
