#pragma once
// The fields of a client as `vxp db client add` takes them as options and
// `vxp db client import` as columns (the option's name without its dashes,
// receiver-host as receiver_host): one table, so that a row of a file and a
// command line are read alike, into what the client editor would hold.
#include "db/client_form.h"

#include <QMap>
#include <QString>

#include <span>
#include <variant>

namespace vxp::cli {

struct ClientField {
    const char* option; // e.g. "receiver-host"
    const char* valueName;
    const char* help;
    bool required;
};

std::span<const ClientField> clientFields();
// The column of an import file: the option's name with "_" for "-".
QString columnName(const ClientField& field);

// Values by option name; a blank value counts as not given. The editor's
// form for a new client whose customer name is its description, or the first
// value refused for its type (or a required one missing). The editor's own
// rules are checked when the form is stored.
std::variant<db::ClientForm, QString> clientFormOf(const QMap<QString, QString>& values);

} // namespace vxp::cli
