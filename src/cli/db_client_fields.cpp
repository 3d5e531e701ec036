/*
 * Turns option or column values into the client editor's form through one table of fields,
 * kFields, which clientFields hands out and columnName turns into import column names.
 * clientFormOf walks that table in its order: a blank required field refuses the whole form, a
 * blank optional one is skipped, and each given value goes to take, which checks its type and
 * writes it into the form. The first refusal ends the walk and becomes the result. Host, port, MAC
 * and phone are stored here as given text, left to the editor's rules applied when the form is
 * stored.
 */
#include "cli/db_client_fields.h"

#include "catalog/model_catalog.h"
#include "cli/link_kind_names.h"
#include "cli/option_values.h"

#include <algorithm>
#include <optional>

namespace vxp::cli {
namespace {

using Refusal = std::optional<QString>;

// The order of these rows is the order clientFormOf checks them, so of two faulty fields the
// earlier one is reported; required marks the fields whose blank value is refused.
const ClientField kFields[] = {
    {"description", "TEXT", "the client's description, also its customer name", true},
    {"model", "CODE", "the panel's model code, decimal or 0x..", true},
    {"firmware", "F", "the panel's firmware byte, decimal or 0x.. (default 144)", false},
    {"link", "KIND", "how the panel is reached: tcp, account, cloud, serial or modem", true},
    {"host", "H", "tcp: the panel's address", false},
    {"port", "P", "tcp: the panel's port (default 9009)", false},
    {"account", "HEX", "account: the panel's account, up to four hexadecimal digits without A", false},
    {"receiver-host", "H", "account: the IP receiver's address", false},
    {"receiver-port", "P", "account: the IP receiver's port (default 9010)", false},
    {"mac", "MAC", "cloud: the panel's MAC address, e.g. 00:1A:3F:FF:0B:C2", false},
    {"phone", "N", "modem: the panel's telephone number", false},
    {"password", "DIGITS", "the panel's remote password, six digits", true},
};

// Takes a given, non-empty value of the field into the form.
Refusal take(const QString& option, const QString& value, db::ClientForm& form) {
    // An option that matches no branch below leaves the form as it was and is not refused.
    const auto is = [&](const char* name) { return option == QLatin1String(name); };
    // Both description and customer take the value, so a client added this way always has its
    // description as its customer name.
    if (is("description")) {
        form.identification.description = value;
        form.identification.customer = value;
    } else if (is("model")) {
        const auto code = number(value);
        // The range check comes before the cast, so the catalogue lookup never sees a value
        // outside 0..255; for example 300 is refused here.
        if (!code || *code < 0 || *code > 255 ||
            !catalog::isKnownModel(static_cast<catalog::ModelCode>(*code)))
            return QStringLiteral("model: a model code of the catalogue expected, not \"%1\"").arg(value);
        form.model = static_cast<int>(*code);
    } else if (is("firmware")) {
        const auto byte = number(value);
        if (!byte || *byte < 0 || *byte > 255)
            return QStringLiteral("firmware: a byte 0..255 expected, not \"%1\"").arg(value);
        form.firmware = static_cast<int>(*byte);
    } else if (is("link")) {
        const auto kind = linkKindNamed(value);
        if (!kind)
            return QStringLiteral("link: tcp, account, cloud, serial or modem expected, not \"%1\"")
                .arg(value);
        form.lastLinkKind = static_cast<int>(*kind);
    } else if (is("host")) {
        form.ipAddress = value;
    } else if (is("port")) {
        form.portText = value;
    } else if (is("account")) {
        // The trimmed value is checked, while the value as given is what goes into accountText.
        if (!db::accountBoxAccepts(value.trimmed()))
            return QStringLiteral("account: up to four hexadecimal digits without A expected, not \"%1\"")
                .arg(value);
        form.accountText = value;
    } else if (is("receiver-host")) {
        form.receiverHost = value;
    } else if (is("receiver-port")) {
        const auto port = number(value);
        // Unlike the firmware byte, where 0 is accepted, 0 is refused as a port.
        if (!port || *port < 1 || *port > 65535)
            return QStringLiteral("receiver-port: a port 1..65535 expected, not \"%1\"").arg(value);
        form.receiverPort = static_cast<quint16>(*port);
    } else if (is("mac")) {
        form.mac = value;
    } else if (is("phone")) {
        form.phone = value;
    } else if (is("password")) {
        // Only the characters are checked here, not the six-digit length; a blank password never
        // reaches this point, because clientFormOf refuses it first as required.
        if (!std::all_of(value.begin(), value.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return QStringLiteral("password: digits expected");
        // The same value goes into both the new password and its confirmation, so the editor's
        // match between the two always holds.
        form.newPassword = value;
        form.confirmation = value;
    }
    return std::nullopt;
}

} // namespace

std::span<const ClientField> clientFields() {
    return kFields;
}

QString columnName(const ClientField& field) {
    return QString::fromLatin1(field.option).replace(u'-', u'_');
}

std::variant<db::ClientForm, QString> clientFormOf(const QMap<QString, QString>& values) {
    // Unlike the editor's new client, whose account box shows "0", an account
    // not given stays empty, so that a receiver without one is reported.
    db::ClientForm form;
    for (const ClientField& field : kFields) {
        const QString option = QString::fromLatin1(field.option);
        const QString value = values.value(option);
        // A value made only of spaces counts as not given, yet a value that is given is passed on
        // untrimmed.
        if (value.trimmed().isEmpty()) {
            if (field.required) return QStringLiteral("%1 is required").arg(option);
            continue;
        }
        if (Refusal refusal = take(option, value, form)) return *refusal;
    }
    return form;
}

} // namespace vxp::cli
