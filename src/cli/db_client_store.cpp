/*
 * Stores a new client from a form. The editor's rules are checked first; a receiver-reached client
 * is then checked for a free account, and only then is the form saved with db::saveClient.
 */
#include "cli/db_client_store.h"

#include "db/client_session.h"

namespace vxp::cli {

db::SaveOutcome storeNewClient(db::DataModule& data, const db::ClientForm& form) {
    if (const auto rule = db::checkClientForm(form, data.protectionPassPhrase())) return {false, 0, *rule};
    // The clash is checked only when a receiver host is given, so clients without one may share an
    // account.
    if (!form.receiverHost.trimmed().isEmpty()) {
        const quint16 account = db::storedAccount(form);
        if (const auto other = db::findReceiverClientByAccount(data, account))
            return {false, 0,
                    QStringLiteral("account %1 is already the account of client %2 (%3)")
                        .arg(db::accountText(account))
                        .arg(other->code)
                        .arg(other->description)};
    }
    return db::saveClient(data, form);
}

} // namespace vxp::cli
