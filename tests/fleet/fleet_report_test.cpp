/*
 * Checks the three renderings of a fleet run report, JSON, CSV and a plain-text table, on one
 * sample with a stored, an unchanged and a failed client. Each client row carries an id, a
 * description, a result, a failure reason, round trips, retransmissions and a duration in
 * milliseconds. JSON and the table also carry a count for each result.
 */
#include "fleet/fleet_report.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace vxp::fleet;

namespace {

FleetReport sample() {
    FleetReport report;
    // The first description mixes quotes, a comma, a semicolon and SQL text so that each format's
    // escaping is exercised; only the failed client has a reason.
    report.clients = {
        {3,
         QStringLiteral("Loja \"Centro\", 1; DROP TABLE ORXCLIENTE"),
         FleetResult::Stored,
         {},
         21,
         0,
         1034},
        {5, QStringLiteral("Depósito"), FleetResult::Unchanged, {}, 21, 2, 2500},
        {8, QStringLiteral("Muda"), FleetResult::Failed, QStringLiteral("Não recebeu resposta"), 3, 6, 60012},
    };
    return report;
}

TEST(FleetReport, json_holdsTheTotalsAndEveryClientWithItsKeys) {
    const QJsonObject root = QJsonDocument::fromJson(reportJson(sample())).object();
    EXPECT_EQ(root.value("stored").toInt(), 1);
    EXPECT_EQ(root.value("unchanged").toInt(), 1);
    EXPECT_EQ(root.value("failed").toInt(), 1);
    const QJsonArray clients = root.value("clients").toArray();
    ASSERT_EQ(clients.size(), 3);
    const QJsonObject failed = clients[2].toObject();
    // QJsonObject keeps its keys sorted, so this checks the exact key set rather than the
    // insertion order.
    EXPECT_EQ(failed.keys(), (QStringList{"description", "duration_ms", "id", "reason", "result",
                                          "retransmissions", "round_trips"}));
    EXPECT_EQ(failed.value("id").toInt(), 8);
    EXPECT_EQ(failed.value("result").toString(), "failed");
    EXPECT_EQ(failed.value("reason").toString(), "Não recebeu resposta");
    EXPECT_EQ(failed.value("round_trips").toInt(), 3);
    EXPECT_EQ(failed.value("retransmissions").toInt(), 6);
    EXPECT_EQ(failed.value("duration_ms").toInt(), 60012);
    EXPECT_EQ(clients[0].toObject().value("description").toString(),
              "Loja \"Centro\", 1; DROP TABLE ORXCLIENTE");
    EXPECT_EQ(clients[1].toObject().value("result").toString(), "unchanged");
}

TEST(FleetReport, csv_quotesOnlyWhatNeedsIt) {
    const QString csv = QString::fromUtf8(reportCsv(sample()));
    // Only the first description is quoted, with its inner quotes doubled; spaces and accents stay
    // unquoted, and an empty reason gives an empty field.
    EXPECT_EQ(csv, QStringLiteral("id,description,result,reason,round_trips,retransmissions,duration_ms\r\n"
                                  "3,\"Loja \"\"Centro\"\", 1; DROP TABLE ORXCLIENTE\",stored,,21,0,1034\r\n"
                                  "5,Depósito,unchanged,,21,2,2500\r\n"
                                  "8,Muda,failed,Não recebeu resposta,3,6,60012\r\n"));
}

TEST(FleetReport, table_listsEveryClientAndEndsWithTheTotals) {
    const QStringList lines = reportTable(sample()).split(QChar('\n'), Qt::SkipEmptyParts);
    // Header, three client rows and the totals line; the split drops empty lines.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[0].startsWith("id  description"));
    // The id column is padded to the header's width, "id  ", which is four characters.
    EXPECT_TRUE(lines[3].startsWith("8   Muda")) << lines[3].toStdString();
    EXPECT_TRUE(lines[3].contains("Não recebeu resposta"));
    EXPECT_EQ(lines[4], "stored: 1  unchanged: 1  failed: 1");
    // Columns line up: every row's result starts where the header's does.
    const qsizetype resultColumn = lines[0].indexOf("result");
    EXPECT_EQ(lines[1].indexOf("stored"), resultColumn);
    EXPECT_EQ(lines[2].indexOf("unchanged"), resultColumn);
}

} // namespace
