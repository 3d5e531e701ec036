/*
 * Validates the client editor and saves it. checkClientForm returns the first broken rule, in the
 * order the operator is told about them. saveClient checks the form again and chooses the stored
 * password, protecting a new one with the data module's passphrase. In one transaction it resolves
 * the receiver code, obtains a generator code for a new client, writes the ORXCLIENTE row, and
 * replaces the client's telephones. History is recorded only after a successful commit.
 */
#include "db/client_form.h"

#include "catalog/language.h"
#include "catalog/panel_conversions.h"
#include "catalog/text_protection.h"
#include "db/data_module.h"
#include "db/history.h"
#include "db/receivers.h"
#include "db/transaction.h"

#include <QRegularExpression>

namespace vxp::db {
namespace {

using catalog::lookup;

// Length a new panel password must have.
constexpr int kPanelPasswordLength = 6;

int portOf(const ClientForm& form) {
    return form.portText.trimmed().toInt();
}

// The MAC box's empty mask holds only blanks and colons, which count as no MAC.
bool macIsEmpty(const QString& mac) {
    QString digits = mac;
    digits.remove(u' ').remove(u':');
    return digits.isEmpty();
}

// Six pairs of hexadecimal digits separated by colons, after trimming.
bool macIsComplete(const QString& mac) {
    static const QRegularExpression pattern(QStringLiteral("^[0-9A-Fa-f]{2}(:[0-9A-Fa-f]{2}){5}$"));
    return pattern.match(mac.trimmed()).hasMatch();
}

// Telephone kinds other than 1 and 2 are stored as 0.
int telephoneKind(int kind) {
    return kind == 1 || kind == 2 ? kind : 0;
}

QVariantList identification(const ClientIdentification& texts) {
    return {texts.description.trimmed(), texts.customer.trimmed(), texts.address.trimmed(),
            texts.number.trimmed(),      texts.district.trimmed(), texts.postalCode.trimmed(),
            texts.town.trimmed(),        texts.contact.trimmed(),  texts.email.trimmed()};
}

// The columns every save writes, after the identification texts, in order.
QVariantList connection(const ClientForm& form, int receiverCode, const QString& storedPassword) {
    // An empty mask is stored as typed; a real MAC is trimmed and upper-cased.
    const QString mac = macIsEmpty(form.mac) ? form.mac : form.mac.trimmed().toUpper();
    return {receiverCode,
            form.phone.trimmed(),
            storedAccount(form),
            storedPassword,
            form.ipAddress.trimmed(),
            portOf(form),
            form.model,
            form.monitoringCompanyCode.trimmed(),
            form.sendMonitoringCompanyCode ? 1 : 0,
            form.autoDownload ? 1 : 0,
            mac};
}

// Twenty-one placeholders (code, nine identification texts, eleven connection columns), then zeros
// for the event flag and the four IP columns, then firmware and last link kind.
const QString kInsert = QStringLiteral(
    "INSERT INTO ORXCLIENTE (ORX_CODIGO, ORX_DESCRICAO, ORX_CLIENTE, ORX_ENDERECO, ORX_ENDERNUM, ORX_BAIRRO, "
    "ORX_CEP, ORX_CIDADE, ORX_CONTATO, ORX_EMAIL, ORX_CONNRECIP, ORX_CONNFONE, ORX_CONNCONTA, ORX_CONNSENHA, "
    "ORX_CONNENDERIP, ORX_CONNPORT, ORX_MODELO, ORX_CODEMPRMON, ORX_ENVCODEMPMON, ORX_AUTOBAIXAR, ORX_MAC, "
    "ORX_RXEVENTOS, ORX_CONNIP1, ORX_CONNIP2, ORX_CONNIP3, ORX_CONNIP4, ORX_VFIRMWARE, ORX_LASTCONN) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, ?, ?)");

// Takes the same twenty columns in the same order as the insert, with the client's code last for
// the WHERE. The four IP columns are reset to 0.
const QString kUpdate = QStringLiteral(
    "UPDATE ORXCLIENTE SET ORX_DESCRICAO = ?, ORX_CLIENTE = ?, ORX_ENDERECO = ?, ORX_ENDERNUM = ?, "
    "ORX_BAIRRO = ?, ORX_CEP = ?, ORX_CIDADE = ?, ORX_CONTATO = ?, ORX_EMAIL = ?, ORX_CONNRECIP = ?, "
    "ORX_CONNFONE = ?, ORX_CONNCONTA = ?, ORX_CONNSENHA = ?, ORX_CONNENDERIP = ?, ORX_CONNPORT = ?, "
    "ORX_MODELO = ?, ORX_CODEMPRMON = ?, ORX_ENVCODEMPMON = ?, ORX_AUTOBAIXAR = ?, ORX_MAC = ?, "
    "ORX_CONNIP1 = 0, ORX_CONNIP2 = 0, ORX_CONNIP3 = 0, ORX_CONNIP4 = 0 WHERE ORX_CODIGO = ?");

// The code of the receiver the form names; 0 for none or one not found.
int receiverCodeOf(Transaction& transaction, const ClientForm& form) {
    // A typed receiver host takes precedence over the description chosen in the list.
    if (!form.receiverHost.trimmed().isEmpty())
        return receiverAt(transaction, form.receiverHost.trimmed(), form.receiverPort);
    if (form.receiverDescription.trimmed().isEmpty()) return 0;
    // When descriptions repeat, the ordering picks the lowest receiver code.
    return transaction
        .value(
            QStringLiteral("SELECT RIP_CODIGO FROM RECEPTORIP WHERE RIP_DESCRICAO = ? ORDER BY RIP_CODIGO"),
            {form.receiverDescription.trimmed()})
        .toInt();
}

} // namespace

bool accountBoxAccepts(const QString& text) {
    // Zero digits match, so an empty box is accepted; "1B2F" is accepted and "A1" is refused.
    static const QRegularExpression pattern(QStringLiteral("^[0-9B-Fb-f]{0,4}$"));
    return pattern.match(text).hasMatch();
}

quint16 storedAccount(const ClientForm& form) {
    // Empty or unreadable text is stored as 0; "1B2F" becomes 0x1B2F = 6959.
    return static_cast<quint16>(catalog::hexTextToInt(form.accountText).value_or(0) & 0xFFFF);
}

std::optional<QString> checkClientForm(const ClientForm& form, const QString& passPhrase) {
    if (form.identification.description.trimmed().isEmpty())
        return lookup("Informe uma descrição para a central de alarme");
    if (form.identification.customer.trimmed().isEmpty())
        return lookup("Informe o nome do cliente da central");
    // Text that is not a number gives 0, which fails the range test.
    const int port = portOf(form);
    if (port < 1 || port > 65535) return lookup("O número da porta deve ser entre 1 e 65535");
    const QString stored = form.storedPassword.trimmed();
    const QString newPassword = form.newPassword.trimmed();
    // A client must end up with some password: either the stored one or a new one.
    if (stored.isEmpty() && newPassword.isEmpty()) return lookup("Informe a senha de acesso a central");
    if (!newPassword.isEmpty()) {
        if (newPassword.size() != kPanelPasswordLength) return lookup("Nova senha necessita de 6 dígitos");
        if (form.confirmation.trimmed() != newPassword)
            return lookup("Senha de confirmação é diferente da nova senha");
        const QString current = form.currentPassword.trimmed();
        // Changing an existing password requires the current one, compared with the stored text
        // after unprotecting it with the passphrase.
        if (!stored.isEmpty() && current.isEmpty()) return lookup("Informe a senha atual");
        if (!stored.isEmpty() && catalog::unprotect(stored, passPhrase) != current)
            return lookup("Senha atual está incorreta");
    }
    const bool receiverChosen =
        !form.receiverDescription.trimmed().isEmpty() || !form.receiverHost.trimmed().isEmpty();
    const bool noAccount = form.accountText.trimmed().isEmpty();
    // The broader message comes first when the form gives no way at all to reach the panel.
    if (receiverChosen && noAccount && form.phone.trimmed().isEmpty() && form.ipAddress.trimmed().isEmpty())
        return lookup("Informe telefone, endereço IP ou conta para conexão com a central");
    if (receiverChosen && noAccount) return lookup("Informe a conta para conexão com Receptor IP");
    // The empty mask passes; anything else must be a full MAC.
    if (!macIsEmpty(form.mac) && !macIsComplete(form.mac)) return lookup("Informe MAC corretamente");
    return std::nullopt;
}

SaveOutcome saveClient(DataModule& data, const ClientForm& form) {
    // A broken rule returns the form's own code, so the editor keeps its record.
    if (const std::optional<QString> rule = checkClientForm(form, data.protectionPassPhrase()))
        return {false, form.code, *rule};
    const SaveOutcome failed{false, form.code, lookup("Não foi possível salvar informações da central")};

    const QString newPassword = form.newPassword.trimmed();
    // The stored password is already protected and is written back unchanged.
    const QString storedPassword = newPassword.isEmpty()
                                       ? form.storedPassword.trimmed()
                                       : catalog::protect(newPassword, data.protectionPassPhrase());
    Transaction transaction(data.mainConnection());
    const int receiverCode = receiverCodeOf(transaction, form);
    const bool isNew = form.code == 0;
    // The code is drawn before the insert so the telephone rows can refer to it.
    const int code =
        isNew ? transaction.value(QStringLiteral("SELECT NEXT VALUE FOR GEN_ORXCLIENTE_ID FROM RDB$DATABASE"))
                    .toInt()
              : form.code;
    const QVariantList columns =
        identification(form.identification) + connection(form, receiverCode, storedPassword);
    const QSqlQuery written =
        isNew ? transaction.run(kInsert,
                                QVariantList{code} + columns + QVariantList{form.firmware, form.lastLinkKind})
              : transaction.run(kUpdate, columns + QVariantList{code});
    // A client deleted meanwhile on another workstation is not "saved".
    if (written.numRowsAffected() != 1) return failed;

    // Telephones are replaced as a whole: every old row is deleted, then each row with a number is
    // inserted again.
    transaction.run(QStringLiteral("DELETE FROM TELEFONE WHERE ORXCLIENTE_ORX_CODIGO = ?"), {code});
    for (const Telephone& telephone : form.telephones) {
        if (telephone.number.trimmed().isEmpty()) continue;
        transaction.run(QStringLiteral("INSERT INTO TELEFONE (ORXCLIENTE_ORX_CODIGO, TEL_NUMERO, TEL_TIPO) "
                                       "VALUES (?, ?, ?)"),
                        {code, telephone.number.trimmed(), telephoneKind(telephone.kind)});
    }
    // On a failed commit no history is recorded and the outcome keeps the form's code.
    if (!transaction.commit()) return failed;

    registraHistorico(data, isNew ? HistoryEvent::ClientInserted : HistoryEvent::ClientChanged, code);
    return {true, code, {}};
}

} // namespace vxp::db
