/*
 * Adds an account to a Firebird server through its services manager. It builds an attach block
 * with the administrator's credentials and an add-user action block. Both are validated before any
 * network call. It attaches to "<server>:service_mgr", starts the action, then polls the service's
 * output until it ends, because errors of the action only appear in those reads. ServiceAttachment
 * detaches on every return path.
 */
#include "db/firebird_services.h"

#include "db/firebird_parameters.h"

namespace vxp::db {
namespace {

// Detaches from the services manager however the work ends.
class ServiceAttachment {
  public:
    ServiceAttachment() = default;
    // Detaches only when an attach actually filled the handle. A detach error is ignored, since
    // the outcome was already decided.
    ~ServiceAttachment() {
        if (handle_) {
            ISC_STATUS_ARRAY status{};
            isc_service_detach(status, &handle_);
        }
    }
    // Copying is forbidden, so the handle is detached exactly once.
    ServiceAttachment(const ServiceAttachment&) = delete;
    ServiceAttachment& operator=(const ServiceAttachment&) = delete;

    // This returns the address, so isc_service_attach can write the new handle into it.
    isc_svc_handle* handle() { return &handle_; }

  private:
    isc_svc_handle handle_ = 0;
};

// The services manager reports the outcome of an action while its output is
// read; an error shows in the status of one of these reads.
FirebirdStatus waitForCompletion(isc_svc_handle* service) {
    const char items[] = {isc_info_svc_line};
    char reply[1024];
    for (;;) {
        ISC_STATUS_ARRAY status{};
        if (isc_service_query(status, service, nullptr, 0, nullptr, sizeof items, items, sizeof reply, reply))
            return statusOf(status);
        // An empty output line ends the action.
        if (reply[0] != isc_info_svc_line || (reply[1] == 0 && reply[2] == 0)) return {};
    }
}

} // namespace

FirebirdStatus addServerUser(const QString& server, const ServerAccount& administrator,
                             const ServerAccount& account, const QString& firstName) {
    ParameterBlock attach(QByteArray{char(isc_spb_version), char(isc_spb_current_version)});
    attach.addText(isc_spb_user_name, administrator.user);
    attach.addText(isc_spb_password, administrator.password);

    ParameterBlock action(QByteArray(1, char(isc_action_svc_add_user)));
    action.addLongText(isc_spb_sec_username, account.user);
    action.addLongText(isc_spb_sec_password, account.password);
    action.addLongText(isc_spb_sec_firstname, firstName);
    // Middle and last names are sent as empty texts. User and group ids are sent as bare zero
    // values.
    action.addLongText(isc_spb_sec_middlename, QString());
    action.addLongText(isc_spb_sec_lastname, QString());
    action.addBareNumber(isc_spb_sec_userid, 0);
    action.addBareNumber(isc_spb_sec_groupid, 0);
    if (!attach.valid() || !action.valid()) return parameterTooLong();

    // For example, server "SRV" becomes "SRV:service_mgr".
    const QByteArray serviceName = (server + QStringLiteral(":service_mgr")).toUtf8();
    ServiceAttachment service;
    ISC_STATUS_ARRAY status{};
    if (isc_service_attach(status, 0, serviceName.constData(), service.handle(), attach.size(),
                           attach.data()))
        return statusOf(status);
    if (isc_service_start(status, service.handle(), nullptr, action.size(), action.data()))
        return statusOf(status);
    return waitForCompletion(service.handle());
}

} // namespace vxp::db
