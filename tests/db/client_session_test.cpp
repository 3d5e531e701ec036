/*
 * Tests how a stored client is read back for linking to its panel, and how clients are found or
 * created from a receiver account. The fixture logs in the administrator and saves a client
 * through saveClient from a fixed form. It also reads raw columns to check what the calls wrote.
 * readClientConnection, storeLastConnection, findClientByAccount, criaClienteConta and
 * atualizaReceptorCliente are run against that data, including records rewritten from older
 * address columns and writes that fail.
 */
#include "database_fixture.h"

#include "catalog/text_protection.h"
#include "db/client_form.h"
#include "db/client_session.h"
#include "db/receivers.h"

namespace vxp::db {
namespace {

class ClientSession : public DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        data().setCurrentOperator({1, QStringLiteral("Administrador"), db::Profile::Administrador});
    }
    // receiver names an existing receiver by its description, and empty means none. If saving is
    // refused the EXPECT marks the test failed, but the code is still returned.
    int savedClient(const QString& receiver = {}) {
        ClientForm form;
        form.identification.description = QStringLiteral(" Loja Centro ");
        form.identification.customer = QStringLiteral("Ana Souza");
        form.model = 65;
        form.phone = QStringLiteral("0,1234");
        form.ipAddress = QStringLiteral("panel.lan");
        form.portText = QStringLiteral("9100");
        form.receiverDescription = receiver;
        // The account text is hexadecimal: "1bcf" is read back as 0x1BCF (7119), and accountText
        // formats it as "1BCF".
        form.accountText = QStringLiteral("1bcf");
        form.newPassword = form.confirmation = QStringLiteral("123456");
        form.monitoringCompanyCode = QStringLiteral("AB12");
        form.sendMonitoringCompanyCode = true;
        form.autoDownload = true;
        // Written in lowercase, this MAC is read back in uppercase.
        form.mac = QStringLiteral("aa:bb:cc:dd:ee:0f");
        const SaveOutcome saved = saveClient(data(), form);
        EXPECT_TRUE(saved.saved) << saved.message.toStdString();
        return saved.code;
    }
    int count(const char* table) {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
    }
    // name is pasted into the SQL text, so only literal column names are passed.
    QVariant column(const char* name, int client) {
        return scalar(
            QStringLiteral("SELECT %1 FROM ORXCLIENTE WHERE ORX_CODIGO = ?").arg(QLatin1String(name)),
            {client});
    }
    // Follows the client's ORX_CONNRECIP column to its receiver, which is empty when no receiver
    // has that code.
    std::optional<Receiver> receiverOf(int client) {
        return readReceiver(data(), column("ORX_CONNRECIP", client).toInt());
    }
};

TEST_F(ClientSession, storedClient_isReadForTheLink) {
    ASSERT_TRUE(saveReceiver(data(), {0, QStringLiteral("RX"), QStringLiteral(" rx.lan "), 9050}).saved);
    const int code = savedClient(QStringLiteral("RX"));
    const ClientConnection c = readClientConnection(data(), code, Profile::Administrador);
    // The description and receiver host come back trimmed, and firmware reads 144 although the
    // form never set it.
    EXPECT_TRUE(c.complete);
    EXPECT_EQ(c.model, 65);
    EXPECT_EQ(c.description, QStringLiteral("Loja Centro"));
    EXPECT_EQ(c.phone, QStringLiteral("0,1234"));
    EXPECT_EQ(c.panelAddress, QStringLiteral("panel.lan"));
    EXPECT_EQ(c.panelPort, 9100);
    EXPECT_EQ(c.mac, QStringLiteral("AA:BB:CC:DD:EE:0F"));
    EXPECT_EQ(c.account, 0x1BCF);
    EXPECT_EQ(accountText(c.account), QStringLiteral("1BCF"));
    EXPECT_EQ(c.remotePassword, QStringLiteral("123456"));
    EXPECT_EQ(c.firmware, 144);
    EXPECT_EQ(c.monitoringCompanyCode, QStringLiteral("AB12"));
    EXPECT_TRUE(c.sendMonitoringCompanyCode);
    EXPECT_EQ(c.receiverHost, QStringLiteral("rx.lan"));
    EXPECT_EQ(c.receiverPort, 9050);
}

TEST_F(ClientSession, lastConnection_isStoredAndReadBack) {
    const int code = savedClient();
    // A client that has never linked reads 0, and storing 4 reads back 4.
    EXPECT_EQ(readClientConnection(data(), code, Profile::Administrador).lastLinkKind, 0);
    storeLastConnection(data(), code, 4);
    EXPECT_EQ(readClientConnection(data(), code, Profile::Administrador).lastLinkKind, 4);
}

// The client was saved with auto-download on. Only the first two profiles see it on; the others
// read it as off.
TEST_F(ClientSession, automaticDownload_countsForProfilesOneAndTwoOnly) {
    const int code = savedClient();
    for (const auto& [profile, expected] : {std::pair{Profile::Administrador, true},
                                            {Profile::Supervisor, true},
                                            {Profile::Operador, false},
                                            {Profile::Monitor, false}})
        EXPECT_EQ(readClientConnection(data(), code, profile).autoDownload, expected)
            << profileColumn(profile);
}

TEST_F(ClientSession, emptyMaskAndNoReceiver_readAsNothing) {
    const int code = savedClient();
    // A MAC made only of separators, as an empty input mask leaves it, reads as empty. Without a
    // receiver the host is empty and the port is 0.
    ASSERT_TRUE(exec(
        QStringLiteral("UPDATE ORXCLIENTE SET ORX_MAC = '  :  :  :  :  :  ' WHERE ORX_CODIGO = ?"), {code}));
    const ClientConnection c = readClientConnection(data(), code, Profile::Administrador);
    EXPECT_TRUE(c.mac.isEmpty());
    EXPECT_TRUE(c.receiverHost.isEmpty());
    EXPECT_EQ(c.receiverPort, 0);
}

TEST_F(ClientSession, olderOctets_becomeTheAddressWithPort9009AndTheRecordIsRewritten) {
    const int code = savedClient();
    ASSERT_TRUE(
        exec(QStringLiteral("UPDATE ORXCLIENTE SET ORX_CONNIP1 = 192, ORX_CONNIP2 = 168, ORX_CONNIP3 = 0, "
                            "ORX_CONNIP4 = 10 WHERE ORX_CODIGO = ?"),
             {code}));
    const ClientConnection c = readClientConnection(data(), code, Profile::Administrador);
    EXPECT_TRUE(c.complete);
    EXPECT_EQ(c.panelAddress, QStringLiteral("192.168.0.10"));
    EXPECT_EQ(c.panelPort, 9009);
    EXPECT_EQ(scalar(QStringLiteral(
                         "SELECT ORX_CONNENDERIP || '/' || ORX_CONNPORT || '/' || (ORX_CONNIP1 + "
                         "ORX_CONNIP2 + ORX_CONNIP3 + ORX_CONNIP4) FROM ORXCLIENTE WHERE ORX_CODIGO = ?"),
                     {code}),
              QStringLiteral("192.168.0.10/9009/0"));
}

TEST_F(ClientSession, unknownClient_isIncomplete) {
    // An unknown code gives an incomplete connection rather than an error.
    EXPECT_FALSE(readClientConnection(data(), 4242, Profile::Administrador).complete);
}

TEST_F(ClientSession, unknownAccount_createsItsClientOnceThenFindsIt) {
    // As the calls in this file show, criaClienteConta takes the receiver host, receiver port,
    // account, password, model and auto-download flag.
    EXPECT_FALSE(findClientByAccount(data(), 0x1A2B));
    const std::optional<int> code =
        criaClienteConta(data(), QStringLiteral("127.0.0.1"), 9010, 0x1A2B, QString(), 65, true);
    ASSERT_TRUE(code);
    EXPECT_EQ(lastHistoryRow(), (QVariantList{16, *code, 0, 1}));

    const ClientRecord record = *readClient(data(), *code);
    // With no name given, the description and customer both take the account as uppercase hex.
    EXPECT_EQ(record.identification.description, QStringLiteral("1A2B"));
    EXPECT_EQ(record.identification.customer, QStringLiteral("1A2B"));
    EXPECT_EQ(record.account, 0x1A2B);
    EXPECT_EQ(record.port, 9009);
    EXPECT_EQ(record.model, 65);
    EXPECT_EQ(record.firmware, 144);
    EXPECT_TRUE(record.autoDownload);
    // The password is stored protected and comes back through unprotect with the data pass phrase;
    // the empty password argument made the call choose one itself.
    EXPECT_NE(record.storedPassword, QStringLiteral("305142"));
    EXPECT_EQ(catalog::unprotect(record.storedPassword, data().protectionPassPhrase()),
              QStringLiteral("305142"));
    const Receiver receiver = *receiverOf(*code);
    EXPECT_EQ(receiver.address, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(receiver.port, 9010);
    // A receiver created for a host and port is described as "host:port".
    EXPECT_EQ(receiver.description, QStringLiteral("127.0.0.1:9010"));

    const std::optional<ClientSummary> found = findClientByAccount(data(), 0x1A2B);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->code, *code);
    EXPECT_EQ(found->customer, QStringLiteral("1A2B"));
    // The same host and port return the existing receiver, and the row counts confirm that nothing
    // was added.
    EXPECT_EQ(atualizaReceptorCliente(data(), found->code, QStringLiteral("127.0.0.1"), 9010), receiver.code);
    EXPECT_EQ(count("ORXCLIENTE"), 1);
    EXPECT_EQ(count("RECEPTORIP"), 1);
}

TEST_F(ClientSession, newAccountClient_takesGivenOrConfiguredPassword) {
    // This sets the default account password in the settings file, which is taken only when the
    // call passes no password.
    ASSERT_TRUE(data().settingsFile().writeString(
        QStringLiteral("Seguranca"), QStringLiteral("SenhaContaPadrao"), QStringLiteral("777777")));
    const int given =
        *criaClienteConta(data(), QStringLiteral("h"), 1, 1, QStringLiteral("123456"), 65, false);
    const int configured = *criaClienteConta(data(), QStringLiteral("h"), 1, 2, QString(), 65, false);
    EXPECT_EQ(readClientConnection(data(), given, Profile::Administrador).remotePassword,
              QStringLiteral("123456"));
    EXPECT_EQ(readClientConnection(data(), configured, Profile::Administrador).remotePassword,
              QStringLiteral("777777"));
    EXPECT_FALSE(readClientConnection(data(), given, Profile::Administrador).autoDownload);
}

TEST_F(ClientSession, knownClientOnAnotherReceiver_isMovedToIt) {
    const int code =
        *criaClienteConta(data(), QStringLiteral("127.0.0.1"), 9010, 0x1A2B, QString(), 65, true);
    const int first = column("ORX_CONNRECIP", code).toInt();
    // A new host and port create a second receiver and move the client to it. Going back to the
    // first pair finds the first receiver again, so two receivers remain.
    const int moved = atualizaReceptorCliente(data(), code, QStringLiteral("rx.lan"), 9020);
    EXPECT_NE(moved, first);
    EXPECT_EQ(column("ORX_CONNRECIP", code).toInt(), moved);
    EXPECT_EQ(atualizaReceptorCliente(data(), code, QStringLiteral("127.0.0.1"), 9010), first);
    EXPECT_EQ(column("ORX_CONNRECIP", code).toInt(), first);
    EXPECT_EQ(count("RECEPTORIP"), 2);
}

TEST_F(ClientSession, hostTexts_areStoredVerbatim) {
    // Hosts containing quotes, semicolons and SQL-like text must be stored unchanged. The
    // description is cut to 30 characters, so the long host gives
    // "receptor-de-eventos.monitorame".
    const QString hosts[] = {QStringLiteral("rx'; DELETE FROM ORXCLIENTE; --"), QStringLiteral("a\"b;c=d"),
                             QStringLiteral("receptor-de-eventos.monitoramento.example.com")};
    // Each host gets its own account, so each call creates a new client instead of finding the
    // previous one.
    quint16 account = 1;
    for (const QString& host : hosts) {
        const std::optional<int> code = criaClienteConta(data(), host, 9010, account++, QString(), 65, false);
        ASSERT_TRUE(code) << host.toStdString();
        const Receiver receiver = *receiverOf(*code);
        EXPECT_EQ(receiver.address, host);
        EXPECT_EQ(receiver.description, (host + QStringLiteral(":9010")).left(30));
        EXPECT_EQ(readClientConnection(data(), *code, Profile::Administrador).receiverHost, host);
    }
    EXPECT_EQ(count("ORXCLIENTE"), 3);
}

TEST_F(ClientSession, failedCreation_leavesNothingWritten) {
    // An 81-character host is rejected: creation writes neither a client nor a receiver, and
    // atualizaReceptorCliente returns 0 for the same host.
    EXPECT_FALSE(criaClienteConta(data(), QString(81, u'h'), 9010, 5, QString(), 65, false));
    EXPECT_EQ(count("ORXCLIENTE"), 0);
    EXPECT_EQ(count("RECEPTORIP"), 0);
    EXPECT_EQ(atualizaReceptorCliente(data(), 1, QString(81, u'h'), 9010), 0);
}

} // namespace
} // namespace vxp::db
