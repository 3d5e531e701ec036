/*
 * Tests the supervision dialog, which lists the clients held open for editing in the in-use
 * registry kept in ACESSOCLI and lets them be released. SetUp adds client 7 to ORXCLIENTE.
 * openSince registers a client as opened by operator 1 at a given ISO time, and client 99 is
 * registered with no client row. showAndRead sets a 10 ms refresh and waits for the first read.
 * rows flattens the grid's cells, and registry reads the client codes straight from the database,
 * so the tests can compare what is stored with what is shown.
 */
#include "dialog_fixture.h"

#include "app/link_dialogs/supervision_dialog.h"
#include "db/in_use_registry.h"

#include <QTableWidget>
#include <QTimer>

namespace vxp::app {
namespace {

using namespace std::chrono_literals;

constexpr int kAdministrator = 1;
constexpr int kShop = 7;
constexpr int kDeletedClient = 99;
// Caption and question joined by a bar, the form in which asked_ records each confirmation.
const QString kQuestion =
    QStringLiteral("Confirmação|Remover da lista para liberar edição para outro usuário ?");

class Supervision : public DialogFixture {
  protected:
    void SetUp() override {
        DialogFixture::SetUp();
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO ORXCLIENTE (ORX_CODIGO, ORX_DESCRICAO, ORX_CLIENTE) "
                                        "VALUES (?, 'Loja', 'Ana Costa')"),
                         {kShop}));
    }
    void openSince(int client, const char* start) {
        // Stored from an ISO string; the grid shows it as day/month hour:minute, so the shop's
        // time appears as 05/03 08:07.
        ASSERT_TRUE(
            exec(QStringLiteral("INSERT INTO ACESSOCLI (USU_CODIGO, ORX_CODIGO, ACC_DATA) VALUES (?, ?, ?)"),
                 {kAdministrator, client, QDateTime::fromString(QString::fromLatin1(start), Qt::ISODate)}));
    }
    // Shows the dialog and waits for its first reading of the registry.
    void showAndRead(TFormSupervisao& dialog) {
        dialog.setRefreshInterval(10ms);
        dialog.show();
        // A row count above zero marks the first read, since even an empty registry yields one
        // empty row.
        ASSERT_TRUE(QTest::qWaitFor([&] { return grid(dialog)->rowCount() > 0; }, 5000));
    }
    static QTableWidget* grid(QWidget& dialog) { return child<QTableWidget>(dialog, "grid"); }
    // Every cell of every row as "cell|cell|...".
    static QStringList rows(QWidget& dialog) {
        QTableWidget* table = grid(dialog);
        QStringList texts;
        for (int row = 0; row < table->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < table->columnCount(); ++column)
                cells << table->item(row, column)->text();
            texts << cells.join(u'|');
        }
        return texts;
    }
    QStringList registry() {
        QStringList keys;
        // A failed read gives an empty list instead of an error.
        for (const db::InUseEntry& entry : db::inUseEntries(data()).value_or(QList<db::InUseEntry>()))
            keys << QString::number(entry.clientCode);
        return keys;
    }
};

TEST_F(Supervision, openClients_areListedWithNamesAndStartAndHiddenKey) {
    openSince(kShop, "2024-03-05T08:07:00");
    openSince(kDeletedClient, "2024-11-21T17:45:00");
    TFormSupervisao dialog(data(), recordingBoxes());
    showAndRead(dialog);
    EXPECT_EQ(db::sourceText(dialog.windowTitle()), QStringLiteral("Centrais em edição"));
    // The hidden first column holds the key, client code and operator code, as in 7;1.
    EXPECT_TRUE(grid(dialog)->isColumnHidden(0));
    // Client 99 has no ORXCLIENTE row, so its name cell is empty, yet it is still listed.
    EXPECT_EQ(rows(dialog), (QStringList{QStringLiteral("7;1|Ana Costa|05/03 08:07|Administrador"),
                                         QStringLiteral("99;1||21/11 17:45|Administrador")}));
}

TEST_F(Supervision, liberar_removesTheSelectedRowOnlyWhenConfirmed) {
    const struct {
        int row;
        bool answer;
        QStringList left;
    } cases[] = {
        {0, false, {QStringLiteral("7"), QStringLiteral("99")}},
        {0, true, {QStringLiteral("99")}},
        {1, true, {QStringLiteral("7")}}, // the client was deleted: released all the same
    };
    for (const auto& c : cases) {
        // The trace value is row times 2 plus the answer: 0 for row 0 declined, 1 for row 0
        // confirmed, 3 for row 1 confirmed.
        SCOPED_TRACE(c.row * 2 + int(c.answer));
        // Each case starts from a cleared registry holding the same two entries.
        ASSERT_TRUE(db::clearInUse(data()));
        openSince(kShop, "2024-03-05T08:07:00");
        openSince(kDeletedClient, "2024-11-21T17:45:00");
        asked_.clear();
        answer_ = c.answer;
        TFormSupervisao dialog(data(), recordingBoxes());
        showAndRead(dialog);
        grid(dialog)->selectRow(c.row);
        click(dialog, "release");
        EXPECT_EQ(asked_, QStringList{kQuestion});
        // The registry is read right after the click, so the release reaches the database before
        // click returns, while the grid catches up only on a later refresh.
        EXPECT_EQ(registry(), c.left);
        EXPECT_TRUE(QTest::qWaitFor([&] { return grid(dialog)->rowCount() == c.left.size(); }, 5000));
    }
}

TEST_F(Supervision, emptyRegistry_showsOneEmptyRowAndLiberarDoesNothing) {
    TFormSupervisao dialog(data(), recordingBoxes());
    showAndRead(dialog);
    // One row of four empty cells.
    EXPECT_EQ(rows(dialog), QStringList{QStringLiteral("|||")});
    click(dialog, "release");
    // The empty row carries no key, so nothing is asked and nothing is released.
    EXPECT_TRUE(asked_.isEmpty());
}

TEST_F(Supervision, whileShown_newRowsAppearAndClosingStopsTheTimer) {
    TFormSupervisao dialog(data(), recordingBoxes());
    showAndRead(dialog);
    auto* timer = dialog.findChild<QTimer*>(QStringLiteral("refreshTimer"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    ASSERT_TRUE(db::registerInUse(data(), kAdministrator, kShop));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return grid(dialog)->item(0, 1)->text() == QStringLiteral("Ana Costa"); }, 5000));
    click(dialog, "close");
    EXPECT_FALSE(dialog.isVisible());
    // Closing stops the timer, so no reads run for the hidden dialog.
    EXPECT_FALSE(timer->isActive());
}

} // namespace
} // namespace vxp::app
