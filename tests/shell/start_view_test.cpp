// The real main window's work area after login, before any client is open:
// the operator's recently used clients from the database, newest first, each
// opened with a double click; "Selecionar cliente"; the connection kinds.
#include "main_window_fixture.h"

#include "shell/start_view.h"

#include <QtTest/QTest>

namespace vxp::shell {
namespace {

using namespace window_test;

class StartViewTest : public MainWindowTest {
  protected:
    int operatorCode(const char* login) {
        return count(QStringLiteral("SELECT USU_CODIGO FROM USUARIO WHERE USU_LOGIN = ?"),
                     {QString::fromLatin1(login)});
    }
    // One history entry of the operator about the client; later entries
    // have higher codes.
    void used(int client, int operatorCode) {
        // The code comes from the generator, so a later entry gets a higher code; the client's
        // code and the operator's code are bound in that order.
        ASSERT_TRUE(
            exec(QStringLiteral("INSERT INTO HISTORICO (HST_CODIGO, HST_DATARG, ORXCLIENTE_ORXCODIGO, "
                                "USUARIO_USUCODIGO, HST_EVENTO, HST_CODITEM) VALUES (NEXT VALUE FOR "
                                "GEN_HISTORICO_ID, CURRENT_TIMESTAMP, ?, ?, 48, 0)"),
                 {client, operatorCode}));
    }
    int addNamedClient(const char* description) {
        // Every client gets the same panel port, so only the description set below tells them
        // apart in the list.
        const int client = addPanelClient(9009, false);
        EXPECT_TRUE(exec(QStringLiteral("UPDATE ORXCLIENTE SET ORX_DESCRICAO = ? WHERE ORX_CODIGO = ?"),
                         {QString::fromUtf8(description), client}));
        return client;
    }
    static QStringList listed(StartView& view) {
        QStringList descriptions;
        for (int row = 0; row < view.recentGrid().rowCount(); ++row)
            descriptions << view.recentGrid().item(row, 0)->text();
        return descriptions;
    }
    static void doubleClickRow(StartView& view, int row) {
        QTableWidget& grid = view.recentGrid();
        // The centre of the row's first cell, in viewport coordinates, which the mouse events
        // below expect.
        const QPoint cell = grid.visualItemRect(grid.item(row, 0)).center();
        // The press of the first click, then the second one's double click.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell);
    }
};

TEST_F(StartViewTest, afterLogin_listsTheOperatorsRecentClientsNewestFirst_andOpensOneOnDoubleClick) {
    const int shop = addNamedClient("Loja");
    const int office = addNamedClient("Escritório");
    const int depot = addNamedClient("Depósito");
    const int someoneElses = addNamedClient("Galpão");
    const int super = operatorCode("SUPER");
    // Loja is used first and again last, so it must appear once and at the top: newest first gives
    // Loja, Depósito, Escritório. Galpão's only entry belongs to another operator, so Galpão is
    // not listed.
    used(shop, super);
    used(office, super);
    used(depot, super);
    used(shop, super);
    used(someoneElses, operatorCode("OPER"));
    // Serial cable on COM3 and one IP receiver; the modem stays off.
    ASSERT_TRUE(exec(QStringLiteral("UPDATE MDMCONFIG SET MDM_HABSERIAL = 1, MDM_PRTSERIAL = 3")));
    ASSERT_TRUE(
        exec(QStringLiteral("INSERT INTO RECEPTORIP (RIP_CODIGO, RIP_DESCRICAO, RIP_ENDERECO, RIP_PORTA) "
                            "VALUES (NEXT VALUE FOR GEN_RECEPTORIP_ID, 'Central', '10.0.0.1', 9010)")));

    auto window = startWindow(QStringLiteral("vxprogrammer;USUARIO=SUPER;SENHA=senha1;"), 0);
    StartView& view = part<StartView>(*window, "startView");
    ASSERT_TRUE(view.isVisible());
    EXPECT_EQ(listed(view), (QStringList{"Loja", "Depósito", "Escritório"}));
    EXPECT_EQ(db::sourceTexts(view.connectionKinds().text()),
              QStringLiteral("Ethernet (TCP/IP)\nLinha telefônica: não habilitada\nPorta serial: COM3\n"
                             "Receptor IP: 1 cadastrado(s)"));

    // Row 1 is Depósito, the second newest.
    doubleClickRow(view, 1);
    EXPECT_EQ(window->openClient(), depot);
    EXPECT_FALSE(view.isVisible()) << "the client's pages take the area";

    action(*window, "selectClientAction").trigger(); // "Fechar edição"
    EXPECT_EQ(window->openClient(), 0);
    // Closing the edition gives the work area back to the start view.
    EXPECT_TRUE(view.isVisible());
}

TEST_F(StartViewTest, selectButton_opensTheClientSelection) {
    const int chosen = addNamedClient("Loja");
    auto window = startWindow(QStringLiteral("vxprogrammer;USUARIO=SUPER;SENHA=senha1;"), chosen);
    StartView& view = part<StartView>(*window, "startView");
    ASSERT_TRUE(view.isVisible());
    // A client exists but has no history entry, so the recent list is empty while the button stays
    // enabled.
    EXPECT_EQ(view.recentGrid().rowCount(), 0) << "nothing done with any client yet";
    ASSERT_TRUE(view.selectButton().isEnabled());

    QTest::mouseClick(&view.selectButton(), Qt::LeftButton);
    EXPECT_EQ(window->openClient(), chosen) << "the selection dialog's client is open";
    action(*window, "selectClientAction").trigger(); // "Fechar edição"
    action(*window, "selectClientAction").trigger(); // the selection, at the client last opened
    // lastOpenedOffered_ is compared with the client picked by the earlier selection.
    EXPECT_EQ(lastOpenedOffered_, chosen);
}

TEST_F(StartViewTest, withoutClients_theButtonIsDisabled) {
    auto window = startWindow(QStringLiteral("vxprogrammer;USUARIO=SUPER;SENHA=senha1;"), 0);
    ASSERT_TRUE(part<StartView>(*window, "startView").isVisible());
    EXPECT_FALSE(part<StartView>(*window, "startView").selectButton().isEnabled());
}

} // namespace
} // namespace vxp::shell
