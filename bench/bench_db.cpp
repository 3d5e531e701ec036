// bench_db: how the client list, one client record and one client's history
// behave in a database of a large installation (20,000 clients, 1,000,000
// history rows), on the embedded engine in a fresh file.
//
// Each figure is the median of several runs after a warm-up, and is also
// given as a multiple of a trivial query (one row from RDB$DATABASE in a
// transaction of its own) timed in the same run, so that figures taken on
// different machines compare. The benchmark has no goal of its own: it ends
// with a non-zero status only when the database cannot be set up or a
// measured operation fails.
//
// The history listing is the history dialog's listing with a client filter,
// names of operators and clients included.
#include "bench_database.h"
#include "catalog/settings_file.h"
#include "db/clients.h"
#include "db/data_module.h"
#include "db/database_creation.h"
#include "db/database_settings.h"
#include "db/history_listing.h"
#include "db/server_location.h"
#include "db/transaction.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using vxp::db::DataModule;

constexpr int kClients = 20'000;
constexpr int kPhonesPerClient = 2;
constexpr int kHistoryRows = 1'000'000;
constexpr int kRowsPerTransaction = 50'000;
constexpr int kHistoryDays = 365;
constexpr int kOperator = 1;
constexpr unsigned kSeed = 20240611;

// Events recorded against the open client, and those about client records
// (stored without a client, the client's code as item).
constexpr int kClientEvents[] = {48, 49, 64, 66, 67, 70, 72, 75, 80, 85, 90, 91};
constexpr int kClientRecordEvents[] = {16, 18};
constexpr int kProgramEvents[] = {1, 2};

double millisecondsOf(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Unwinds to main, so the temporary database folder is removed on failure too.
[[noreturn]] void fail(const char* what, const QString& error) {
    throw std::runtime_error(std::string(what) + ": " + error.toStdString());
}

// Runs insert once per row made by bind(query, row), committing every
// kRowsPerTransaction rows; the statement is prepared once per transaction.
void fillTable(QSqlDatabase connection, const QString& insert, int rows,
               const std::function<void(QSqlQuery&, int)>& bind) {
    for (int first = 0; first < rows; first += kRowsPerTransaction) {
        if (!connection.transaction()) fail("begin", connection.lastError().text());
        {
            QSqlQuery query(connection);
            if (!query.prepare(insert)) fail("prepare", query.lastError().text());
            const int end = std::min(rows, first + kRowsPerTransaction);
            for (int row = first; row < end; ++row) {
                bind(query, row);
                if (!query.exec()) fail("insert", query.lastError().text());
            }
        }
        if (!connection.commit()) fail("commit", connection.lastError().text());
    }
}

struct Period {
    QDateTime start;
    QDateTime end;
};

// Clients 1..kClients with two telephones each, descriptions in an order
// unrelated to their codes; history rows over the last kHistoryDays days up to
// `now`, in time order, nine in ten of them about a random client.
Period fill(DataModule& data, const QDateTime& now) {
    const QSqlDatabase connection = data.mainConnection();
    std::mt19937 random(kSeed);

    std::vector<int> shuffled(kClients);
    std::iota(shuffled.begin(), shuffled.end(), 1);
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    fillTable(
        connection,
        QStringLiteral("INSERT INTO ORXCLIENTE (ORX_CODIGO, ORX_DESCRICAO, ORX_CLIENTE, ORX_ENDERECO, "
                       "ORX_CIDADE, ORX_CONNFONE, ORX_CONNENDERIP, ORX_CONNPORT, ORX_MODELO, ORX_VFIRMWARE) "
                       "VALUES (NEXT VALUE FOR GEN_ORXCLIENTE_ID, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        kClients, [&](QSqlQuery& query, int row) {
            const int n = shuffled[static_cast<std::size_t>(row)];
            query.bindValue(0, QStringLiteral("Central %1").arg(n, 5, 10, QLatin1Char('0')));
            query.bindValue(1, QStringLiteral("Cliente %1").arg(n));
            query.bindValue(2, QStringLiteral("Rua das Acácias, %1").arg(n % 900));
            query.bindValue(3, QStringLiteral("São Paulo"));
            query.bindValue(4, QStringLiteral("0113%1").arg(n, 7, 10, QLatin1Char('0')));
            query.bindValue(5, QStringLiteral("10.%1.%2.%3").arg(n >> 16).arg((n >> 8) & 255).arg(n & 255));
            query.bindValue(6, 9009);
            query.bindValue(7, 24);
            query.bindValue(8, 0x0310);
        });
    fillTable(
        connection,
        QStringLiteral("INSERT INTO TELEFONE (ORXCLIENTE_ORX_CODIGO, TEL_NUMERO, TEL_TIPO) VALUES (?, ?, ?)"),
        kClients * kPhonesPerClient, [](QSqlQuery& query, int row) {
            const int client = row / kPhonesPerClient + 1;
            const int kind = row % kPhonesPerClient;
            query.bindValue(0, client);
            query.bindValue(1, QStringLiteral("119%1%2").arg(kind).arg(client, 7, 10, QLatin1Char('0')));
            query.bindValue(2, kind);
        });

    const Period period{now.addDays(-kHistoryDays), now};
    const qint64 spanMs = period.start.msecsTo(period.end);
    std::uniform_int_distribution<int> anyClient(1, kClients);
    std::uniform_int_distribution<int> percent(0, 99);
    auto pick = [&random](const auto& codes) {
        std::uniform_int_distribution<std::size_t> index(0, std::size(codes) - 1);
        return codes[index(random)];
    };
    fillTable(connection,
              QStringLiteral("INSERT INTO HISTORICO (HST_CODIGO, HST_DATARG, ORXCLIENTE_ORXCODIGO, "
                             "USUARIO_USUCODIGO, HST_EVENTO, HST_CODITEM) "
                             "VALUES (NEXT VALUE FOR GEN_HISTORICO_ID, ?, ?, ?, ?, ?)"),
              kHistoryRows, [&](QSqlQuery& query, int row) {
                  const int kind = percent(random);
                  int client = 0, event = 0, item = 0;
                  if (kind < 90) {
                      client = anyClient(random);
                      event = pick(kClientEvents);
                  } else if (kind < 95) {
                      event = pick(kClientRecordEvents);
                      item = anyClient(random);
                  } else {
                      event = pick(kProgramEvents);
                  }
                  query.bindValue(0, period.start.addMSecs(spanMs * row / kHistoryRows));
                  query.bindValue(1, client);
                  query.bindValue(2, kOperator);
                  query.bindValue(3, event);
                  query.bindValue(4, item);
              });
    return period;
}

// The median of `runs` runs of operation(run) after one warm-up run.
double medianMs(int runs, const std::function<bool(int)>& operation, const char* what) {
    if (!operation(0)) fail(what, QStringLiteral("failed"));
    std::vector<double> times;
    for (int run = 1; run <= runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const bool ok = operation(run);
        times.push_back(millisecondsOf(timer));
        if (!ok) fail(what, QStringLiteral("failed"));
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[static_cast<std::size_t>(runs / 2)];
}

std::optional<QList<vxp::db::HistoryEntry>> historyOfClient(DataModule& data, const Period& period,
                                                            int client) {
    vxp::db::HistoryFilter filter;
    filter.firstDay = period.start.date();
    filter.lastDay = period.end.date();
    filter.client = client;
    return vxp::db::listHistory(data, filter);
}

// The client a run looks at: spread over the codes, the same in every build.
int clientOfRun(int run) {
    return 1 + (run * 7919) % kClients;
}

void printRow(const char* what, double ms, double trivialMs, const QString& note = {}) {
    std::printf("%-44s %10.3f ms %10.1f x  %s\n", what, ms, ms / trivialMs, qPrintable(note));
}

} // namespace

int benchmark() {

    vxp::bench::BenchDatabase database("db");
    DataModule& data = database.data();

    const QDateTime now = QDateTime::currentDateTime();
    QElapsedTimer fillTimer;
    fillTimer.start();
    const Period wholeHistory = fill(data, now);
    std::printf("fill: %d clients, %d telephones, %d history rows in %.1f s\n", kClients,
                kClients * kPhonesPerClient, kHistoryRows, millisecondsOf(fillTimer) / 1000);

    const double trivialMs = medianMs(
        201,
        [&](int) {
            vxp::db::Transaction transaction(data.mainConnection());
            const bool found = transaction.value(QStringLiteral("SELECT 1 FROM RDB$DATABASE")).isValid();
            return transaction.commit() && found;
        },
        "trivial query");

    std::size_t listed = 0;
    const double listMs = medianMs(
        7,
        [&](int) {
            const auto clients = vxp::db::listClients(data);
            listed = clients ? static_cast<std::size_t>(clients->size()) : 0;
            return listed == kClients;
        },
        "listClients");

    const double readMs = medianMs(
        51, [&](int run) { return vxp::db::readClient(data, clientOfRun(run)).has_value(); }, "readClient");

    // The dialog opens on yesterday and today; an operator looking for one
    // client's past widens the period to everything. Each listing names the
    // operator and the client of every row, as the dialog shows them.
    const Period dialogDefault{QDateTime(now.date().addDays(-1), QTime(0, 0)),
                               QDateTime(now.date(), QTime(23, 59, 59))};
    constexpr int kHistoryRuns = 11;
    qsizetype rowsRecent = 0, rowsWhole = 0;
    const double recentMs = medianMs(
        kHistoryRuns,
        [&](int run) {
            const auto rows = historyOfClient(data, dialogDefault, clientOfRun(run));
            rowsRecent += rows ? rows->size() : 0;
            return rows.has_value();
        },
        "history (dialog default period)");
    const double wholeMs = medianMs(
        kHistoryRuns,
        [&](int run) {
            const auto rows = historyOfClient(data, wholeHistory, clientOfRun(run));
            rowsWhole += rows ? rows->size() : 0;
            return rows.has_value();
        },
        "history (whole period)");
    std::printf("\n%-44s %13s %12s\n", "operation (median)", "time", "x trivial");
    printRow("trivial query (SELECT 1 FROM RDB$DATABASE)", trivialMs, trivialMs);
    printRow("listClients", listMs, trivialMs, QStringLiteral("%1 clients").arg(listed));
    printRow("readClient", readMs, trivialMs, QStringLiteral("with %1 telephones").arg(kPhonesPerClient));
    // Every run, the warm-up included, looks at another client.
    const auto perRun = [](qsizetype rows) {
        return QStringLiteral("%1 rows per client")
            .arg(static_cast<double>(rows) / (kHistoryRuns + 1), 0, 'f', 1);
    };
    printRow("client history, yesterday and today", recentMs, trivialMs, perRun(rowsRecent));
    printRow("client history, whole period", wholeMs, trivialMs, perRun(rowsWhole));
    return 0;
}

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    try {
        return benchmark();
    } catch (const std::runtime_error& failure) {
        std::fprintf(stderr, "bench_db: %s\n", failure.what());
        return 1;
    }
}
