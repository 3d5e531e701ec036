#pragma once
// Whether an operator may be deleted at all, asked before the operator is
// asked to confirm: the program must always keep one administrator.
#include <QString>

#include <optional>

namespace vxp::db {

class DataModule;

// The message refusing the deletion of the operator when it is the last one
// with profile Administrador; nothing when it may be deleted (or is gone).
std::optional<QString> operatorRemovalRefusal(DataModule& data, int code);

} // namespace vxp::db
