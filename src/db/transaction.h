#pragma once
// One database operation: a transaction on one connection in which statements
// run with their values bound, never pasted into the statement text. After the
// first failing statement nothing more runs and commit() reports the failure;
// a transaction neither committed nor failed is rolled back when it ends.
//
// Qt's Firebird driver starts its transactions with the client library's
// default parameters (concurrency, wait); every operation is one short
// transaction, so each sees the data committed before it began. A statement
// that waits for a row another workstation holds gives up after the lock-wait
// limit (transaction_wait_limit.h) instead of waiting for ever.
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>
#include <utility>

namespace vxp::db {

class Transaction {
  public:
    explicit Transaction(QSqlDatabase connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Runs sql with values bound to its "?" markers in order. The query is
    // positioned before its first row; after a failure it is inactive.
    QSqlQuery run(const QString& sql, const QVariantList& values = {});
    // The first column of the first row; invalid when there is no row.
    QVariant value(const QString& sql, const QVariantList& values = {});
    // The same as run() for a statement whose failure is expected and harmless:
    // the transaction goes on.
    bool tryRun(const QString& sql, const QVariantList& values = {});

    bool commit();
    void rollback();

    bool failed() const { return failed_; }
    // The server's text, or the operator's message when lockConflict().
    const QString& error() const { return error_; }
    // The failure was a row another workstation was changing: it held the row
    // longer than the lock-wait limit, or changed it after this transaction
    // began. Trying again later can succeed.
    bool lockConflict() const { return lockConflict_; }

  private:
    // Whether the statement ran; *conflict tells whether its failure was a
    // lock conflict.
    bool prepareAndRun(QSqlQuery& query, const QString& sql, const QVariantList& values, bool* conflict);

    QSqlDatabase connection_;
    bool active_ = false;
    bool failed_ = false;
    bool lockConflict_ = false;
    QString error_;
};

// Every row of a query run in a transaction of its own, each made by
// read(query); nothing when the database failed.
template <typename Read>
auto readRows(const QSqlDatabase& connection, const QString& sql, const QVariantList& values, Read read)
    -> std::optional<QList<decltype(read(std::declval<const QSqlQuery&>()))>> {
    QList<decltype(read(std::declval<const QSqlQuery&>()))> rows;
    Transaction transaction(connection);
    QSqlQuery query = transaction.run(sql, values);
    while (query.next())
        rows.append(read(query));
    if (!transaction.commit()) return std::nullopt;
    return rows;
}

} // namespace vxp::db
