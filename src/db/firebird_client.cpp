/*
 * Calls the Firebird client library directly to create a database file or to test an attach. Both
 * calls build their parameter block from attachBlock. They stop with parameterTooLong before any
 * library call when the block is invalid. A failure's status vector is turned into a
 * FirebirdStatus. After a successful call the handle is detached at once.
 */
#include "db/firebird_client.h"

#include "db/firebird_parameters.h"

namespace vxp::db {
namespace {

constexpr std::uint32_t kSqlDialect = 3;

ParameterBlock attachBlock(const QString& user) {
    // The block starts with the version byte, followed by the user name and a UTF8 client
    // character set for the texts exchanged.
    ParameterBlock block(QByteArray(1, char(isc_dpb_version1)));
    block.addText(isc_dpb_user_name, user);
    block.addText(isc_dpb_lc_ctype, QStringLiteral("UTF8"));
    return block;
}

} // namespace

FirebirdStatus createDatabaseFile(const QString& path, const QString& owner) {
    ParameterBlock block = attachBlock(owner);
    block.addNumber(isc_dpb_sql_dialect, kSqlDialect);
    block.addText(isc_dpb_set_db_charset, QStringLiteral("UTF8"));
    // The embedded engine only: a path must never be handed to a server.
    block.addText(isc_dpb_config, QStringLiteral("Providers=Engine12"));
    if (!block.valid()) return parameterTooLong();

    const QByteArray name = path.toUtf8();
    ISC_STATUS_ARRAY status{};
    isc_db_handle handle = 0;
    // A nonzero return means failure. No password is added, since the embedded engine checks none.
    if (isc_create_database(status, 0, name.constData(), &handle, block.size(), block.data(), 0))
        return statusOf(status);
    // The detach outcome is not checked; success is reported once the create call succeeded.
    isc_detach_database(status, &handle);
    return {};
}

FirebirdStatus probeAttach(const QString& database, const QString& user, const QString& password) {
    // No provider setting is added here, so the name may address a server as well as a local file.
    ParameterBlock block = attachBlock(user);
    block.addText(isc_dpb_password, password);
    if (!block.valid()) return parameterTooLong();

    const QByteArray name = database.toUtf8();
    ISC_STATUS_ARRAY status{};
    isc_db_handle handle = 0;
    if (isc_attach_database(status, 0, name.constData(), &handle, block.size(), block.data()))
        return statusOf(status);
    isc_detach_database(status, &handle);
    return {};
}

} // namespace vxp::db
