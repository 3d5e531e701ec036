// The modem's states as the status bar's third panel and the error box show
// them: the texts of the main window's modem table.
#include "database_fixture.h"

#include "shell/modem_status.h"

#include <gtest/gtest.h>

namespace vxp::shell {
namespace {

using link::ModemStateCode;

struct StatusCase {
    std::optional<ModemStateCode> state;
    const char* text;
    const char* error;
};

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
        EXPECT_EQ(db::sourceTexts(status.text), QString::fromUtf8(c.text));
        EXPECT_EQ(db::sourceTexts(status.error), QString::fromUtf8(c.error)) << c.text;
    }
}

} // namespace
} // namespace vxp::shell
