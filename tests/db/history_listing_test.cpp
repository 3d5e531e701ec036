/*
 * Tests listHistory filtering by period, client, operator and event, its ordering, and the names
 * and texts carried by each entry. The fixture adds operator 2, clients 5 and 6, a deleted-client
 * record for 7, and seven HISTORICO rows at chosen instants. The quotes and SQL fragments in the
 * names check that values come back verbatim. The codes helper reduces a listing to its entry
 * codes in listed order.
 */
#include "database_fixture.h"

#include "catalog/text_tables.h"
#include "db/history.h"
#include "db/history_listing.h"

namespace vxp::db {
namespace {

// Quotes and SQL fragments inside the names test that they are stored and read as plain values.
const QString kOddOperator = QStringLiteral("O'Hara \"Zé\"; DROP TABLE HISTORICO; --");
const QString kOddClient = QStringLiteral("Loja d'Ana' OR 1=1; DELETE FROM USUARIO");

// Day 1 is 2024-03-01 and day 0 is the day before, 2024-02-29; for example at(2, 23, 59, 59, 500)
// is the last half second of March 2.
QDateTime at(int day, int hour, int minute = 0, int second = 0, int millisecond = 0) {
    return QDateTime(QDate(2024, 3, 1).addDays(day - 1), QTime(hour, minute, second, millisecond));
}

// A filter with only the period set; client, operator and event stay unset.
HistoryFilter days(int first, int last) {
    HistoryFilter filter;
    filter.firstDay = at(first, 0).date();
    filter.lastDay = at(last, 0).date();
    return filter;
}

// Operator 1 is the built-in administrator, operator 2 has an odd name;
// client 5 has an odd name, client 6 an ordinary one, client 7 was deleted.
class HistoryListing : public DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO USUARIO (USU_CODIGO, USU_NOME, USU_LOGIN, USU_SENHA, "
                                        "USU_PERFIL) VALUES (2, ?, 'ohara', 'x', 3)"),
                         {kOddOperator}));
        for (const auto& [code, name] : {std::pair{5, kOddClient}, std::pair{6, QStringLiteral("Padaria")}})
            ASSERT_TRUE(exec(QStringLiteral("INSERT INTO ORXCLIENTE (ORX_CODIGO, ORX_DESCRICAO, ORX_CLIENTE) "
                                            "VALUES (?, 'central', ?)"),
                             {code, name}));
        // Client 7 exists only as a deleted item, so its name has to come from that record.
        registraItemRemovido(data(), DeletedItem::Client, 7, QStringLiteral("Loja fechada"));
        const struct {
            int code;
            QDateTime when;
            int client;
            int operatorCode;
            int event;
            int item;
        } rows[] = {
            {1, at(1, 8), 0, 1, 1, 0},                // login
            {2, at(1, 9), 0, 1, 16, 5},               // client 5 created
            {3, at(1, 9), 5, 2, 48, 0},               // same instant: the higher code comes first
            {4, at(2, 23, 59, 59, 500), 6, 2, 66, 0}, // the last instant of a day
            {5, at(2, 10), 0, 1, 34, 2},              // operator 2 changed
            {6, at(3, 0), 7, 1, 95, 0},               // a code without text, a deleted client
            {7, at(0, 23, 59, 59), 5, 1, 48, 0},      // the day before
        };
        for (const auto& r : rows)
            ASSERT_TRUE(
                exec(QStringLiteral("INSERT INTO HISTORICO (HST_CODIGO, HST_DATARG, ORXCLIENTE_ORXCODIGO, "
                                    "USUARIO_USUCODIGO, HST_EVENTO, HST_CODITEM) VALUES (?, ?, ?, ?, ?, ?)"),
                     {r.code, r.when, r.client, r.operatorCode, r.event, r.item}));
    }

    // A failed listing is recorded as a test failure and gives an empty list.
    QList<int> codes(const HistoryFilter& filter) {
        const std::optional<QList<HistoryEntry>> entries = listHistory(data(), filter);
        EXPECT_TRUE(entries.has_value());
        QList<int> result;
        for (const HistoryEntry& entry : entries.value_or(QList<HistoryEntry>()))
            result.append(entry.code);
        return result;
    }
};

// Expected order is oldest first, and rows at the same instant come highest code first: rows 2 and
// 3 share 9:00 on day 1, giving 1, 3, 2. A client or operator filter also takes the rows whose
// item names that subject: for client 5 that adds row 2 (event 16, item 5), and for operator 2 it
// adds row 5 (event 34, item 2).
TEST_F(HistoryListing, filters_selectTheMatchingEntriesOldestFirst) {
    const struct {
        const char* scenario;
        int firstDay;
        int lastDay;
        std::optional<int> client;
        std::optional<int> operatorCode;
        std::optional<int> event;
        QList<int> expected;
    } cases[] = {
        {"period only", 1, 2, {}, {}, {}, {1, 3, 2, 5, 4}},
        {"one day", 3, 3, {}, {}, {}, {6}},
        {"client: its events and its record", 1, 3, 5, {}, {}, {3, 2}},
        {"client over a wider period", 0, 3, 5, {}, {}, {7, 3, 2}},
        {"operator: its actions and its record", 1, 3, {}, 2, {}, {3, 5, 4}},
        {"client and operator", 1, 3, 5, 2, {}, {3}},
        {"one event", 0, 3, {}, {}, 48, {7, 3}},
        {"end before start", 3, 1, {}, {}, {}, {}},
        {"unknown client", 0, 3, 99, {}, {}, {}},
    };
    // SCOPED_TRACE labels any failure with its scenario name.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scenario);
        // The filter is built from its fields in order: first day, last day, client, operator,
        // event.
        EXPECT_EQ(
            codes({at(c.firstDay, 0).date(), at(c.lastDay, 0).date(), c.client, c.operatorCode, c.event}),
            c.expected);
    }
}

// Row 1 has no subject, so its name is empty. Row 5's subject is operator 2, the item of event 34.
// Row 6 has an event code with no text and a client known only from the deleted items.
TEST_F(HistoryListing, entries_carryNamesAndTextsVerbatim) {
    const std::optional<QList<HistoryEntry>> entries = listHistory(data(), days(1, 3));
    ASSERT_TRUE(entries);
    QHash<int, HistoryEntry> byCode;
    for (const HistoryEntry& entry : *entries)
        byCode.insert(entry.code, entry);
    const struct {
        int code;
        QString operatorName;
        QString eventText;
        QString subjectName;
    } cases[] = {
        {1, QStringLiteral("Administrador"), catalog::historyEventText(1), QString()},
        {2, QStringLiteral("Administrador"), catalog::historyEventText(16), kOddClient},
        {3, kOddOperator, catalog::historyEventText(48), kOddClient},
        {5, QStringLiteral("Administrador"), catalog::historyEventText(34), kOddOperator},
        {6, QStringLiteral("Administrador"), QString(), QStringLiteral("Loja fechada")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_TRUE(byCode.contains(c.code));
        const HistoryEntry& entry = byCode[c.code];
        EXPECT_EQ(entry.operatorName, c.operatorName);
        EXPECT_EQ(entry.eventText, c.eventText);
        EXPECT_EQ(entry.subjectName, c.subjectName);
    }
    // Guards against the event-48 case passing only because both texts were empty.
    EXPECT_FALSE(catalog::historyEventText(48).isEmpty());
    // The stored instant keeps its 500 milliseconds.
    EXPECT_EQ(byCode[4].when, at(2, 23, 59, 59, 500));
    // The operator table still has its two rows, so the name containing SQL text changed nothing
    // else.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM USUARIO")).toInt(), 2);
}

TEST_F(HistoryListing, withTheDatabaseGone_listsNothing) {
    data().disconnect();
    // A failed listing gives no value rather than an empty list.
    EXPECT_FALSE(listHistory(data(), days(1, 3)));
}

} // namespace
} // namespace vxp::db
