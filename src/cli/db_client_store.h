#pragma once
// Storing a new client given on the command line or in an import file.
#include "db/client_form.h"
#include "db/data_module.h"

namespace vxp::cli {

// Checks the client editor's rules; refuses an account that another client
// reached through a receiver already has (an IP receiver application opens
// clients by account, and would always find the other one); then saves the
// client as the editor does: one transaction, history 16 under the operator.
db::SaveOutcome storeNewClient(db::DataModule& data, const db::ClientForm& form);

} // namespace vxp::cli
