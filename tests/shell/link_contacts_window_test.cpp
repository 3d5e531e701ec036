// Every connection the real window makes lands in the link-health log: a
// session with the requests it took, an attempt that found no panel as a
// failure with the link's reason.
#include "main_window_fixture.h"

#include <QTcpServer>

namespace vxp::shell {
namespace {

using namespace window_test;

// Matched against SLK_RESULTADO.
constexpr int kCompleted = 1;
constexpr int kFailed = 4;
// Matched against SLK_TIPOCONN; `addPanelClient` sets ORX_LASTCONN to this same 2.
constexpr int kLanLink = 2; // the link kind the client last used (ORX_LASTCONN)

// One SAUDELINK row: client, link kind, result, reason and round trips.
struct ContactRow {
    int client = 0;
    int linkKind = 0;
    int result = 0;
    QString reason;
    int roundTrips = 0;
};

class LinkContactsWindowTest : public MainWindowTest {
  protected:
    // Counts every logged contact, whatever its client.
    int contactCount() { return count(QStringLiteral("SELECT COUNT(*) FROM SAUDELINK")); }
    // The first logged contact.
    ContactRow firstContact() {
        // Each column is read by its own query of the row with the smallest SLK_CODIGO, so all
        // five fields come from the same first row.
        const auto field = [this](const char* column) {
            return scalar(QStringLiteral("SELECT FIRST 1 %1 FROM SAUDELINK ORDER BY SLK_CODIGO")
                              .arg(QLatin1String(column)));
        };
        return {field("ORXCLIENTE_ORXCODIGO").toInt(), field("SLK_TIPOCONN").toInt(),
                field("SLK_RESULTADO").toInt(), field("SLK_MOTIVO").toString(),
                field("SLK_IDAVOLTA").toInt()};
    }
};

TEST_F(LinkContactsWindowTest, aSessionIsLoggedWhenItEnds) {
    PanelSimProcess sim(panelOptions());
    ASSERT_NE(sim.port(), 0) << sim.startError().toStdString();
    const int client = addPanelClient(sim.port(), false);
    auto window = connectedWindow(client);
    ASSERT_TRUE(window->connected());
    // A running session writes nothing yet.
    EXPECT_EQ(contactCount(), 0) << "logged when it ends";
    window->btnConectarClick(); // "Desconectar"
    // The log row may land after the window reports the disconnect, so the wait is for both.
    ASSERT_TRUE(waitFor([&] { return !window->connected() && contactCount() > 0; }));
    EXPECT_EQ(contactCount(), 1);
    const ContactRow row = firstContact();
    EXPECT_EQ(row.client, client);
    EXPECT_EQ(row.linkKind, kLanLink);
    EXPECT_EQ(row.result, kCompleted);
    EXPECT_TRUE(row.reason.isEmpty()) << row.reason.toStdString();
    EXPECT_GT(row.roundTrips, 0);
    window->close();
}

TEST_F(LinkContactsWindowTest, anAttemptThatFindsNoPanelIsAFailureWithTheReason) {
    // The probe takes a free local port and frees it when the block ends, so nothing listens
    // there.
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    const int client = addPanelClient(closedPort, false);
    auto window = startWindow(QStringLiteral("vxprogrammer;USUARIO=SUPER;SENHA=senha1;"), client);
    window->btnSelClienteClick();
    // Clicks connect, waits until the failed attempt is logged, then rejects, so
    // `btnConectarClick` returns unconnected.
    whenModal<app::TFormConexao>([this](app::TFormConexao& dialog) {
        click(dialog, "connect");
        EXPECT_TRUE(waitFor([&] { return contactCount() > 0; }));
        dialog.reject();
    });
    window->btnConectarClick();
    EXPECT_FALSE(window->connected());
    EXPECT_EQ(contactCount(), 1);
    const ContactRow row = firstContact();
    EXPECT_EQ(row.client, client);
    EXPECT_EQ(row.result, kFailed);
    // No panel answered, so no request completed.
    EXPECT_EQ(row.roundTrips, 0);
    EXPECT_TRUE(row.reason.contains(QStringLiteral("Falha ao conectar"))) << row.reason.toStdString();
    window->close();
}

} // namespace
} // namespace vxp::shell
