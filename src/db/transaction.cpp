/*
 * Wraps one QSqlDatabase transaction. The constructor begins it; run, value and tryRun execute
 * statements through prepareAndRun, which binds the values and runs the statement under the
 * lock-wait watch; commit or the destructor ends it. failed_ latches on the first failing run(),
 * so every later run() is skipped. active_ tracks whether a transaction is still open, so the
 * connection is rolled back or committed at most once.
 */
#include "db/transaction.h"

#include "catalog/language.h"
#include "db/transaction_wait_limit.h"

#include <QSqlError>

namespace vxp::db {
namespace {

// The SQL code of a lock conflict or of an update that conflicts with a
// concurrent one (isc_deadlock, isc_update_conflict, isc_lock_conflict).
const QString kConflictSqlCode = QStringLiteral("-913");

} // namespace

Transaction::Transaction(QSqlDatabase connection) : connection_(std::move(connection)) {
    // A closed connection or a refused begin leaves the object failed from the start, so every
    // run() is skipped and commit() returns false.
    active_ = connection_.isOpen() && connection_.transaction();
    if (!active_) {
        failed_ = true;
        error_ =
            connection_.isOpen() ? connection_.lastError().text() : QStringLiteral("database not connected");
    }
}

Transaction::~Transaction() {
    // After commit() or an earlier rollback() active_ is already false, and this does nothing.
    rollback();
}

bool Transaction::prepareAndRun(QSqlQuery& query, const QString& sql, const QVariantList& values,
                                bool* conflict) {
    *conflict = false;
    query.setForwardOnly(true);
    if (!query.prepare(sql)) return false;
    for (const QVariant& value : values)
        query.addBindValue(value);
    // A failure counts as a conflict when its native code is -913 or when the watch cancelled the
    // call, since a cancellation ends a wait for a row held elsewhere.
    const WatchedOutcome outcome = runWatched(connection_, [&query] { return query.exec(); });
    *conflict =
        outcome.cancelled || (!outcome.succeeded && query.lastError().nativeErrorCode() == kConflictSqlCode);
    return outcome.succeeded && !outcome.cancelled;
}

QSqlQuery Transaction::run(const QString& sql, const QVariantList& values) {
    QSqlQuery query(connection_);
    if (failed_) return query;
    // lockConflict_ is written on every run, but it only matters once failed_ is set, and failed_
    // stops any further run from overwriting it.
    if (!prepareAndRun(query, sql, values, &lockConflict_)) {
        failed_ = true;
        error_ = lockConflict_
                     ? catalog::lookup("Outra estação está alterando este registro. Tente novamente.")
                     : query.lastError().text();
        // A fresh query is returned so that next() on it yields no row.
        return QSqlQuery(connection_);
    }
    return query;
}

QVariant Transaction::value(const QString& sql, const QVariantList& values) {
    QSqlQuery query = run(sql, values);
    return query.next() ? query.value(0) : QVariant();
}

// failed_, error_ and lockConflict_ are left untouched here, so a failing statement still lets the
// transaction commit.
bool Transaction::tryRun(const QString& sql, const QVariantList& values) {
    if (failed_) return false;
    QSqlQuery query(connection_);
    bool conflict = false;
    return prepareAndRun(query, sql, values, &conflict);
}

bool Transaction::commit() {
    if (!active_) return false;
    if (failed_) {
        rollback();
        return false;
    }
    // Cleared before committing so the destructor's rollback() does nothing. For the same reason,
    // a failed commit is rolled back on the connection directly.
    active_ = false;
    if (!connection_.commit()) {
        failed_ = true;
        error_ = connection_.lastError().text();
        connection_.rollback();
        return false;
    }
    return true;
}

void Transaction::rollback() {
    if (!active_) return;
    active_ = false;
    connection_.rollback();
}

} // namespace vxp::db
