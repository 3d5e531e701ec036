// The "Frota" window of the real main window over a real database and the
// simulator: backing up a client on a simulated panel and one where nothing
// listens stores one version, as the operator logged in, and shows both
// results per panel and in the list; the list sorts, filters and exports
// what it shows; an operator without the transfer right cannot back up.
#include "main_window_fixture.h"

#include "shell/fleet_window.h"

#include <QHeaderView>
#include <QProgressBar>
#include <QTcpServer>

namespace vxp::shell {
namespace {

using namespace window_test;

enum Column { kClient, kModel, kLastContact, kLastBackup, kLastResult, kRetries };

constexpr int kRunWaitMs = 60000;
constexpr int kConfigurationReceived = 66;

quint16 portWhereNothingListens() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

class FleetWindowTest : public MainWindowTest {
  protected:
    int addNamedClient(const QString& description, quint16 port) {
        const int client = addPanelClient(port, false);
        EXPECT_TRUE(exec(QStringLiteral("UPDATE ORXCLIENTE SET ORX_DESCRICAO = ? WHERE ORX_CODIGO = ?"),
                         {description, client}));
        return client;
    }

    static FleetWindow& openFleet(TFormMain& window) {
        QAction* action = fileAction(window, QStringLiteral("Frota"));
        EXPECT_TRUE(action && action->isEnabled());
        if (action) action->trigger();
        auto* fleet = window.findChild<FleetWindow*>();
        EXPECT_NE(fleet, nullptr);
        return *fleet;
    }

    // The shown rows' cells of a column, top to bottom, as source texts.
    static QStringList shownColumn(QTableWidget& grid, int column) {
        QStringList cells;
        for (int row = 0; row < grid.rowCount(); ++row)
            if (!grid.isRowHidden(row)) cells << db::sourceTexts(grid.item(row, column)->text());
        return cells;
    }

    static QTableWidgetItem* itemOf(QTableWidget& grid, const QString& client, int column) {
        for (int row = 0; row < grid.rowCount(); ++row)
            if (grid.item(row, kClient)->text() == client) return grid.item(row, column);
        ADD_FAILURE() << "no row " << client.toStdString();
        return nullptr;
    }
    static QString cellOf(QTableWidget& grid, const QString& client, int column) {
        const QTableWidgetItem* item = itemOf(grid, client, column);
        return item ? db::sourceTexts(item->text()) : QString();
    }

    int superCode() {
        return count(QStringLiteral("SELECT USU_CODIGO FROM USUARIO WHERE USU_LOGIN = 'SUPER'"));
    }
};

TEST_F(FleetWindowTest, backUpNow_storesTheReachablePanelAsTheOperatorAndShowsEachResult) {
    PanelSimProcess sim(panelOptions());
    ASSERT_NE(sim.port(), 0) << sim.startError().toStdString();
    const int reachable = addNamedClient(QStringLiteral("Loja Centro"), sim.port());
    const int closed = addNamedClient(QStringLiteral("Loja Fechada"), portWhereNothingListens());
    auto window = startWindow(QStringLiteral("vxprogrammer;USUARIO=SUPER;SENHA=senha1;"), 0);
    FleetWindow& fleet = openFleet(*window);
    EXPECT_TRUE(fleet.isVisible());
    EXPECT_FALSE(fleet.isModal());
    auto& grid = *child<QTableWidget>(fleet, "grid");
    ASSERT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(shownColumn(grid, kLastResult), (QStringList{QString(), QString()}));

    grid.selectAll();
    auto* backUp = child<QPushButton>(fleet, "backUp");
    ASSERT_TRUE(backUp->isEnabled());
    backUp->click();
    EXPECT_FALSE(backUp->isEnabled());
    ASSERT_TRUE(waitFor([&] { return backUp->isEnabled(); }, kRunWaitMs)) << toldTexts();

    // Per panel: the reachable one's bar ran to its end; each says how it went.
    auto* bar =
        child<QProgressBar>(fleet, QStringLiteral("progress%1").arg(reachable).toLatin1().constData());
    ASSERT_NE(bar, nullptr);
    EXPECT_GT(bar->maximum(), 1);
    EXPECT_EQ(bar->value(), bar->maximum());
    const auto resultOf = [&](int client) {
        return db::sourceTexts(
            child<QLabel>(fleet, QStringLiteral("result%1").arg(client).toLatin1().constData())->text());
    };
    EXPECT_EQ(resultOf(reachable), QStringLiteral("Backup armazenado"));
    EXPECT_TRUE(resultOf(closed).startsWith(QStringLiteral("Falha: "))) << resultOf(closed).toStdString();
    EXPECT_TRUE(resultOf(closed).contains(QStringLiteral("Falha ao conectar")))
        << resultOf(closed).toStdString();

    // Stored once, named after the operator of the window.
    EXPECT_EQ(versions(reachable), 1);
    EXPECT_EQ(versions(closed), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CONFIGORX WHERE ORXCLIENTE_ORXCODIGO = ? "
                                   "AND USUARIO_USUCODIGO = ?"),
                    {reachable, superCode()}),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM HISTORICO WHERE HST_EVENTO = ? "
                                   "AND ORXCLIENTE_ORXCODIGO = ? AND USUARIO_USUCODIGO = ?"),
                    {kConfigurationReceived, reachable, superCode()}),
              1);

    // The list was read again.
    EXPECT_EQ(cellOf(grid, QStringLiteral("Loja Centro"), kLastResult), QStringLiteral("Backup armazenado"));
    EXPECT_FALSE(cellOf(grid, QStringLiteral("Loja Centro"), kLastBackup).isEmpty());
    EXPECT_FALSE(cellOf(grid, QStringLiteral("Loja Centro"), kLastContact).isEmpty());
    EXPECT_EQ(cellOf(grid, QStringLiteral("Loja Fechada"), kLastResult), resultOf(closed));
    EXPECT_TRUE(cellOf(grid, QStringLiteral("Loja Fechada"), kLastBackup).isEmpty());

    // A header click sorts: by last backup, the never backed-up one first.
    grid.horizontalHeader()->setSortIndicator(kLastBackup, Qt::AscendingOrder);
    EXPECT_EQ(shownColumn(grid, kClient), (QStringList{"Loja Fechada", "Loja Centro"}));
    grid.horizontalHeader()->setSortIndicator(kLastBackup, Qt::DescendingOrder);
    EXPECT_EQ(shownColumn(grid, kClient), (QStringList{"Loja Centro", "Loja Fechada"}));

    // The failures only, and what is shown is what is exported.
    auto* results = child<QComboBox>(fleet, "resultFilter");
    const int failures = results->findText(itemOf(grid, QStringLiteral("Loja Fechada"), kLastResult)->text());
    ASSERT_GT(failures, 0);
    results->setCurrentIndex(failures);
    emit results->activated(failures);
    EXPECT_EQ(shownColumn(grid, kClient), (QStringList{"Loja Fechada"}));

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("frota.csv"));
    fleet.chooseExportFile = [&](QWidget*, const QString&, const QString&) { return path; };
    click(fleet, "export");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // The texts as the test's language file shows them, marks taken off.
    const QString csv = db::sourceTexts(QString::fromUtf8(bytes.mid(3)));
    const QStringList lines = csv.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3) << csv.toStdString(); // header, one client, the last line's end
    EXPECT_EQ(lines[0], QStringLiteral("Cliente,Modelo,Último contato,Último backup,Último resultado,"
                                       "Retransmissões (30 dias)"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Loja Fechada,"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral(",,,Falha: Falha ao conectar"))) << lines[1].toStdString();
    EXPECT_EQ(lines[2], QString());
}

TEST_F(FleetWindowTest, anOperatorWithoutTheTransferRight_seesTheFleetButCannotBackUp) {
    addNamedClient(QStringLiteral("Loja Centro"), portWhereNothingListens());
    auto window = startWindow(QStringLiteral("vxprogrammer;USUARIO=OPER;SENHA=senha1;"), 0);
    FleetWindow& fleet = openFleet(*window);
    EXPECT_EQ(child<QTableWidget>(fleet, "grid")->rowCount(), 1);
    EXPECT_FALSE(child<QPushButton>(fleet, "backUp")->isEnabled());
}

} // namespace
} // namespace vxp::shell
