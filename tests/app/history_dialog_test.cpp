/*
 * Checks the history dialog against a small database. The fixture adds operators, clients, a
 * deleted client and nine history entries, then builds and prepares a TFormHistorico whose client
 * chooser is replaced by a lambda returning chosenClient_. Tests drive the dialog's widgets by
 * object name and read back the visible grid rows, the export button and the messages kept in
 * told_. Period, client, operator and operation are read when apply is clicked. The operator
 * column filter and the find dialog then work on rows already loaded.
 */
#include "dialog_fixture.h"

#include "app/history/history_dialog.h"
#include "catalog/program_folder.h"
#include "db/history.h"
#include "ui/find_dialog.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QTableWidget>

namespace vxp::app {
namespace {

const QString kOddCustomer = QStringLiteral("Zé, \"o\" <b>Padaria</b>");

QDateTime at(int day, int hour, int minute = 0) {
    return QDateTime(QDate(2024, 3, day), QTime(hour, minute));
}

// Operators 1 Administrador, 2 Bruno, 3 Carla; clients 5 Ana, 6 with an odd
// name, 7 deleted. Every entry is of 2 March 2024.
class HistoryDialog : public DialogFixture {
  protected:
    void SetUp() override {
        DialogFixture::SetUp();
        // Code 1 is not inserted here. The two added operators use their name as login and a
        // placeholder password.
        for (const auto& [code, name] : {std::pair{2, "Bruno"}, std::pair{3, "Carla"}})
            ASSERT_TRUE(
                exec(QStringLiteral("INSERT INTO USUARIO (USU_CODIGO, USU_NOME, USU_LOGIN, USU_SENHA, "
                                    "USU_PERFIL) VALUES (?, ?, ?, 'x', 3)"),
                     {code, QString::fromUtf8(name), QString::fromUtf8(name)}));
        for (const auto& [code, name] : {std::pair{5, QStringLiteral("Ana")}, std::pair{6, kOddCustomer}})
            ASSERT_TRUE(exec(QStringLiteral("INSERT INTO ORXCLIENTE (ORX_CODIGO, ORX_DESCRICAO, ORX_CLIENTE) "
                                            "VALUES (?, 'central', ?)"),
                             {code, name}));
        // Client 7 exists only as a deletion record. Its text is what the filter cases expect as
        // the client's name.
        db::registraItemRemovido(data(), db::DeletedItem::Client, 7, QStringLiteral("Loja fechada"));
        // Entry n is at 09:(n-1), so listing order by time matches the codes. Entries 1, 4 and 9
        // have no client but an item code, and the expectations show them listed under what that
        // code names: entry 4 under client 7, entry 9 under operator 2 although operator 1
        // recorded it.
        const struct {
            int code;
            int minute;
            int client;
            int operatorCode;
            int event;
            int item;
        } rows[] = {
            {1, 0, 0, 1, 16, 5}, {2, 1, 5, 2, 48, 0}, {3, 2, 7, 3, 66, 0},
            {4, 3, 0, 1, 17, 7}, {5, 4, 6, 2, 73, 0}, {6, 5, 6, 2, 74, 0},
            {7, 6, 6, 3, 92, 0}, {8, 7, 6, 3, 93, 0}, {9, 8, 0, 1, 34, 2},
        };
        for (const auto& r : rows)
            ASSERT_TRUE(
                exec(QStringLiteral("INSERT INTO HISTORICO (HST_CODIGO, HST_DATARG, ORXCLIENTE_ORXCODIGO, "
                                    "USUARIO_USUCODIGO, HST_EVENTO, HST_CODITEM) VALUES (?, ?, ?, ?, ?, ?)"),
                     {r.code, at(2, 9, r.minute), r.client, r.operatorCode, r.event, r.item}));
        // The dialog gets the fixture's recording message boxes, so tests read any message from
        // told_.
        dialog_ = std::make_unique<TFormHistorico>(data(), recordingBoxes());
        // The export test expects proposed file names in the program folder, not under this
        // relative path.
        dialog_->prepare(QStringLiteral("../../Loja/do Zé"));
        // Clicking select uses this lambda instead of a selection window, so each test sets
        // chosenClient_ first.
        dialog_->chooseClient = [this](QWidget*) { return chosenClient_; };
    }

    // Only the date part of at() is used, giving whole days of the fixture's month.
    void period(int firstDay, int lastDay) {
        child<QDateEdit>(*dialog_, "start")->setDate(at(firstDay, 0).date());
        child<QDateEdit>(*dialog_, "end")->setDate(at(lastDay, 0).date());
    }
    // With no code, the first entry is chosen; the filter cases rely on it meaning no restriction.
    // A code missing from the box makes findData return -1, which fails the assertion.
    static void choose(QComboBox* box, std::optional<int> code) {
        box->setCurrentIndex(code ? box->findData(*code) : 0);
        ASSERT_GE(box->currentIndex(), 0);
    }
    // The shown rows as "code|event text|client or operator".
    QStringList shownRows() {
        // Rows hidden by the column filter are skipped. Column 3 goes through db::sourceText
        // before comparison.
        QTableWidget* grid = child<QTableWidget>(*dialog_, "grid");
        QStringList rows;
        for (int row = 0; row < grid->rowCount(); ++row)
            if (!grid->isRowHidden(row))
                rows << QStringList{grid->item(row, 0)->text(), db::sourceText(grid->item(row, 3)->text()),
                                    grid->item(row, 4)->text()}
                            .join(u'|');
        return rows;
    }
    bool exportEnabled() { return child<QPushButton>(*dialog_, "export")->isEnabled(); }

    std::unique_ptr<TFormHistorico> dialog_;
    // What the replaced client chooser returns.
    std::optional<std::pair<int, QString>> chosenClient_;
};

// All cases run on one dialog, so each sets every filter. The client is either chosen through
// select or cleared with Backspace, and both combo boxes are set even when unused.
TEST_F(HistoryDialog, filters_listTheMatchingEntriesWithTheirNames) {
    const struct {
        const char* scenario;
        int firstDay;
        int lastDay;
        std::optional<int> client;
        std::optional<int> operatorCode;
        std::optional<int> event;
        QStringList expected;
        // clang-format off
    } cases[] = {
        {"a deleted client is still named", 1, 3, 7, {}, {},
         {"3|Recepção configurações|Loja fechada", "4|Remoção cliente|Loja fechada"}},
        {"a client's record changes are listed", 2, 2, 5, {}, {},
         {"1|Inserção cliente|Ana", "2|Conexão cliente|Ana"}},
        {"names and wireless-device transfers", 2, 2, 6, {}, {},
         {"5|Recepção mensagens|" + kOddCustomer, "6|Envio mensagens|" + kOddCustomer,
          "7|Recepção dispositivos sem fio|" + kOddCustomer, "8|Envio dispositivos sem fio|" + kOddCustomer}},
        {"an operator's actions and record changes", 2, 2, {}, 2, {},
         {"2|Conexão cliente|Ana", "5|Recepção mensagens|" + kOddCustomer,
          "6|Envio mensagens|" + kOddCustomer, "9|Alteração usuário|Bruno"}},
        {"one operation", 2, 2, {}, {}, 48, {"2|Conexão cliente|Ana"}},
        {"end before start", 3, 1, {}, {}, {}, {}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scenario);
        period(c.firstDay, c.lastDay);
        // The name paired with the code is a placeholder. The expected rows show the stored or
        // deleted-item name instead, for example "Ana" rather than "x".
        chosenClient_ = c.client ? std::optional(std::pair{*c.client, QStringLiteral("x")}) : std::nullopt;
        if (c.client)
            click(*dialog_, "select");
        else
            QTest::keyClick(child(*dialog_, "client"), Qt::Key_Backspace);
        choose(child<QComboBox>(*dialog_, "operator"), c.operatorCode);
        choose(child<QComboBox>(*dialog_, "operation"), c.event);
        click(*dialog_, "apply");
        EXPECT_EQ(shownRows(), c.expected);
        // Export follows whether any row is listed; the reversed period leaves it disabled.
        EXPECT_EQ(exportEnabled(), !c.expected.isEmpty());
    }
    // No case, not even end before start, records a message.
    EXPECT_TRUE(told_.isEmpty());
}

// Entries are added for the last three days at noon. Only the two newest are listed after prepare,
// so its default period covers yesterday and today but not the day before. The fixture's older
// entries fall outside it.
TEST_F(HistoryDialog, preparing_listsTheLatestEntriesAtOnce) {
    const QDate today = QDate::currentDate();
    const struct {
        int code;
        QDate day;
    } rows[] = {{20, today.addDays(-2)}, {21, today.addDays(-1)}, {22, today}};
    for (const auto& r : rows)
        ASSERT_TRUE(
            exec(QStringLiteral("INSERT INTO HISTORICO (HST_CODIGO, HST_DATARG, ORXCLIENTE_ORXCODIGO, "
                                "USUARIO_USUCODIGO, HST_EVENTO, HST_CODITEM) VALUES (?, ?, 5, 2, 48, 0)"),
                 {r.code, QDateTime(r.day, QTime(12, 0))}));

    // Preparing loads rows at once, without apply being clicked.
    dialog_->prepare(QString());

    // Oldest first, as the list is ordered.
    EXPECT_EQ(shownRows(), (QStringList{"21|Conexão cliente|Ana", "22|Conexão cliente|Ana"}));
    EXPECT_TRUE(exportEnabled());
    EXPECT_TRUE(told_.isEmpty());
}

// The operator column filter first hides every row not of operator 3, so a text found only in
// hidden rows gives the no-match message.
TEST_F(HistoryDialog, findButton_searchesOnlyTheShownRows) {
    period(2, 2);
    click(*dialog_, "apply");
    auto* responsible = child<QComboBox>(*dialog_, "operatorColumnFilter");
    responsible->setCurrentIndex(responsible->findText(QStringLiteral("Carla")));
    // setCurrentIndex does not emit activated, so the test emits it to run the filter as a user's
    // pick would.
    emit responsible->activated(responsible->currentIndex());
    click(*dialog_, "find");
    auto* find = dialog_->findChild<ui::GridFindDialog*>();
    ASSERT_NE(find, nullptr);
    QTableWidget* grid = child<QTableWidget>(*dialog_, "grid");

    type(*find, "text", QStringLiteral("Ana")); // only in rows of the others, filtered out
    click(*find, "find");
    ASSERT_EQ(told_.size(), 1);
    EXPECT_EQ(told_.first().text, QStringLiteral("Nenhuma ocorrência encontrada"));

    type(*find, "text", QStringLiteral("Loja"));
    click(*find, "find");
    // Entry 3, the first visible row with "Loja", is found in column 4, where the deleted client's
    // name shows. No further message is added.
    EXPECT_EQ(grid->item(grid->currentRow(), 0)->text(), QStringLiteral("3"));
    EXPECT_EQ(grid->currentColumn(), 4);
    EXPECT_EQ(told_.size(), 1);
}

// Each case puts text in the client box and presses one key. A letter opens the chooser, which
// writes the returned name into the box. Space and Tab leave both alone. Backspace empties the box
// without opening anything.
TEST_F(HistoryDialog, clientBoxKeys_openTheSelectionOrClearTheFilter) {
    const struct {
        Qt::Key key;
        bool opensSelection;
        QString boxText;
    } cases[] = {
        {Qt::Key_A, true, QStringLiteral("Ana")},
        {Qt::Key_Space, false, QStringLiteral("Ana")},
        {Qt::Key_Tab, false, QStringLiteral("Ana")},
        {Qt::Key_Backspace, false, QString()},
    };
    int opened = 0;
    dialog_->chooseClient = [&opened](QWidget*) {
        ++opened;
        return std::optional(std::pair{5, QStringLiteral("Ana")});
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        child(*dialog_, "client")->setText(QStringLiteral("Ana"));
        opened = 0;
        QTest::keyClick(child(*dialog_, "client"), c.key);
        EXPECT_EQ(opened, c.opensSelection ? 1 : 0);
        EXPECT_EQ(child(*dialog_, "client")->text(), c.boxText);
    }
}

// The column filter only hides loaded rows. A fresh apply with the operator box set rebuilds the
// list and disables the column filter.
TEST_F(HistoryDialog, columnFilter_keepsTheRowsOfTheChosenName) {
    period(2, 2);
    click(*dialog_, "apply");
    auto* responsible = child<QComboBox>(*dialog_, "operatorColumnFilter");
    ASSERT_EQ(responsible->count(), 4); // everyone, then Administrador, Bruno, Carla
    responsible->setCurrentIndex(responsible->findText(QStringLiteral("Carla")));
    emit responsible->activated(responsible->currentIndex());
    // These are exactly the entries recorded by operator 3.
    EXPECT_EQ(shownRows(), (QStringList{"3|Recepção configurações|Loja fechada",
                                        "7|Recepção dispositivos sem fio|" + kOddCustomer,
                                        "8|Envio dispositivos sem fio|" + kOddCustomer}));

    // With the query itself restricted to operator 3, the same three rows come back.
    choose(child<QComboBox>(*dialog_, "operator"), 3);
    click(*dialog_, "apply");
    EXPECT_FALSE(responsible->isEnabled());
    EXPECT_EQ(shownRows().size(), 3);
}

// Exports the odd-named client's rows in both formats. The CSV field is quoted with its inner
// quotes doubled and the line ends with CR LF. The HTML cell escapes quotes and angle brackets, so
// the raw tag must not appear.
TEST_F(HistoryDialog, export_writesTheOddRowEscaped) {
    const struct {
        const char* action;
        const char* extension;
        QStringList expected;
        QString unescaped; // must not appear
    } cases[] = {
        {"exportCsv",
         "CSV",
         {QStringLiteral("\"Zé, \"\"o\"\" <b>Padaria</b>\"\r\n"), QStringLiteral(",Bruno,")},
         QString()},
        {"exportHtml",
         "HTML",
         {QStringLiteral("<td>Zé, &quot;o&quot; &lt;b&gt;Padaria&lt;/b&gt;</td>"),
          QStringLiteral("<td>Bruno</td>")},
         QStringLiteral("<b>Padaria")},
    };
    period(2, 2);
    chosenClient_ = std::pair{6, kOddCustomer};
    click(*dialog_, "select");
    click(*dialog_, "apply");
    ASSERT_FALSE(shownRows().isEmpty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        QString proposed;
        // The replaced file chooser records the name the dialog proposes and returns target in the
        // fixture folder as the chosen file.
        const QString target = folderPath() + QStringLiteral("/history.") + QLatin1String(c.extension);
        dialog_->chooseExportFile = [&](QWidget*, const QString& path, const QString&) {
            proposed = path;
            return target;
        };
        dialog_->findChild<QAction*>(QLatin1String(c.action))->trigger();
        // The proposal lies in the program folder and carries the format's extension.
        EXPECT_EQ(QFileInfo(proposed).absolutePath(), QFileInfo(catalog::programFolder()).absoluteFilePath());
        EXPECT_TRUE(proposed.endsWith(u'.' + QLatin1String(c.extension))) << proposed.toStdString();
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString written = QString::fromUtf8(file.readAll());
        for (const QString& part : c.expected)
            EXPECT_TRUE(written.contains(part)) << written.toStdString();
        // Only the HTML case has a raw form to rule out.
        if (!c.unescaped.isEmpty()) {
            EXPECT_FALSE(written.contains(c.unescaped));
        }
    }
    EXPECT_TRUE(told_.isEmpty());
}

// After the connection is dropped, apply lists nothing, leaves export disabled and records one
// error message.
TEST_F(HistoryDialog, withTheDatabaseGone_saysSoAndListsNothing) {
    data().disconnect();
    period(2, 2);
    click(*dialog_, "apply");
    EXPECT_TRUE(shownRows().isEmpty());
    EXPECT_FALSE(exportEnabled());
    ASSERT_EQ(told_.size(), 1);
    EXPECT_EQ(told_.first().caption, QStringLiteral("Erro"));
}

} // namespace
} // namespace vxp::app
