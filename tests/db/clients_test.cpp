/*
 * Tests saving, reading, editing and removing clients through the form layer, and the rules the
 * form is checked against. The fixture logs in the administrator. newClient builds a valid form
 * with untrimmed text, an empty MAC mask and three telephones, and formOf turns a stored record
 * back into a form for editing. Tests save through saveClient, read through readClient or raw
 * queries, and check the record, the telephone table and the last history row.
 */
#include "database_fixture.h"

#include "catalog/text_protection.h"
#include "db/client_form.h"
#include "db/history.h"
#include "db/receivers.h"

namespace vxp::db {
namespace {

class Clients : public DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        data().setCurrentOperator({1, QStringLiteral("Administrador"), db::Profile::Administrador});
    }
    // The description has surrounding spaces so trimming can be checked, and the MAC holds only
    // the empty mask's separators.
    static ClientForm newClient() {
        ClientForm form;
        form.identification.description = QStringLiteral(" Loja Centro ");
        form.identification.customer = QStringLiteral("Ana Souza");
        form.model = 65;
        form.phone = QStringLiteral("0,1234");
        form.newPassword = QStringLiteral("123456");
        form.confirmation = QStringLiteral("123456");
        form.accountText = QStringLiteral("1bcf");
        form.mac = QStringLiteral("  :  :  :  :  :  ");
        // The blank number is dropped and " 99 " is trimmed. As the first test expects, "11" is
        // listed before "99", and its kind 7 reads back as 0.
        form.telephones = {{QStringLiteral(" 99 "), 2}, {QStringLiteral(""), 1}, {QStringLiteral("11"), 7}};
        return form;
    }
    // Copies the stored password across but leaves the new and current passwords empty, which
    // saveClient accepts as keeping the stored one. The account is written in lowercase hex, so
    // 0x1BCF becomes "1bcf".
    ClientForm formOf(const ClientRecord& r) {
        ClientForm form;
        form.code = r.code;
        form.storedPassword = r.storedPassword;
        form.identification = r.identification;
        form.model = r.model;
        form.phone = r.phone;
        form.ipAddress = r.ipAddress;
        form.portText = QString::number(r.port);
        form.accountText = QString::number(r.account, 16);
        form.mac = r.mac;
        form.telephones = r.telephones;
        return form;
    }
};

TEST_F(Clients, newClient_isStoredWithItsTelephonesAndHistory) {
    data().setOpenClient(3);
    const SaveOutcome saved = saveClient(data(), newClient());
    ASSERT_TRUE(saved.saved) << saved.message.toStdString();
    EXPECT_EQ(lastHistoryRow(), (QVariantList{16, saved.code, 0, 1}));

    const std::optional<ClientRecord> record = readClient(data(), saved.code);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->identification.description, QStringLiteral("Loja Centro"));
    EXPECT_EQ(record->account, 0x1BCF);
    // An empty port text is stored as 9009 and firmware as 144. Auto-download reads true although
    // the form never set it.
    EXPECT_EQ(record->port, 9009);
    EXPECT_EQ(record->firmware, 144);
    EXPECT_EQ(record->model, 65);
    EXPECT_TRUE(record->autoDownload);
    EXPECT_EQ(catalog::unprotect(record->storedPassword, data().protectionPassPhrase()),
              QStringLiteral("123456"));
    ASSERT_EQ(record->telephones.size(), 2);
    EXPECT_EQ(record->telephones[0].number, QStringLiteral("11"));
    EXPECT_EQ(record->telephones[0].kind, 0);
    EXPECT_EQ(record->telephones[1].number, QStringLiteral("99"));
    EXPECT_EQ(record->telephones[1].kind, 2);
}

TEST_F(Clients, editing_keepsTheStoredPasswordAndReplacesTheTelephones) {
    const int code = saveClient(data(), newClient()).code;
    ClientForm form = formOf(*readClient(data(), code));
    form.identification.customer = QStringLiteral("Ana S.");
    form.telephones = {{QStringLiteral("55"), 1}};
    ASSERT_TRUE(saveClient(data(), form).saved);
    EXPECT_EQ(lastHistoryRow(), (QVariantList{18, code, 0, 1}));

    const ClientRecord record = *readClient(data(), code);
    EXPECT_EQ(record.identification.customer, QStringLiteral("Ana S."));
    EXPECT_EQ(catalog::unprotect(record.storedPassword, data().protectionPassPhrase()),
              QStringLiteral("123456"));
    ASSERT_EQ(record.telephones.size(), 1);
    EXPECT_EQ(record.telephones[0].number, QStringLiteral("55"));

    // A form whose code is no longer in the table is refused rather than inserted as a new client.
    form.code = 4242; // deleted meanwhile
    EXPECT_FALSE(saveClient(data(), form).saved);
}

TEST_F(Clients, olderOctets_showAsAnAddressAndAreClearedOnSaving) {
    const int code = saveClient(data(), newClient()).code;
    // readClient shows the older octet columns as dotted text, and saving the form moves that text
    // into ORX_CONNENDERIP and zeroes the octets.
    ASSERT_TRUE(
        exec(QStringLiteral("UPDATE ORXCLIENTE SET ORX_CONNIP1 = 192, ORX_CONNIP2 = 168, ORX_CONNIP3 = 0, "
                            "ORX_CONNIP4 = 10 WHERE ORX_CODIGO = ?"),
             {code}));
    const ClientRecord record = *readClient(data(), code);
    EXPECT_EQ(record.ipAddress, QStringLiteral("192.168.0.10"));
    ASSERT_TRUE(saveClient(data(), formOf(record)).saved);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT ORX_CONNENDERIP || '/' || (ORX_CONNIP1 + ORX_CONNIP2 + ORX_CONNIP3 + "
                              "ORX_CONNIP4) FROM ORXCLIENTE WHERE ORX_CODIGO = ?"),
               {code}),
        QStringLiteral("192.168.0.10/0"));
}

TEST_F(Clients, deletion_isRefusedForTheOpenClientAndKeepsItsDescription) {
    const int code = saveClient(data(), newClient()).code;
    data().setOpenClient(code);
    // The client currently open is refused removal, with a message saying why.
    const RemoveOutcome refused = removeClient(data(), code);
    EXPECT_FALSE(refused.removed);
    EXPECT_EQ(sourceText(refused.message),
              QStringLiteral("Informações de cliente em edição não podem ser removidas"));

    data().setOpenClient(0);
    ASSERT_TRUE(removeClient(data(), code).removed);
    EXPECT_FALSE(readClient(data(), code));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TELEFONE")).toInt(), 0);
    EXPECT_EQ(lastHistoryRow(), (QVariantList{17, code, 0, 1}));
    // After removal, clientName still finds the description, and a second removal reports nothing
    // removed.
    EXPECT_EQ(clientName(data(), code), QStringLiteral("Loja Centro"));
    EXPECT_FALSE(removeClient(data(), code).removed);
}

// Pairs one change to a valid form with the first validation message that change should raise.
struct RuleCase {
    const char* name;
    void (*change)(ClientForm&);
    const char* message; // empty: the form may be saved
};

// Every case starts from newClient, so only its one change differs from a valid form.
TEST_F(Clients, editorRules_reportTheFirstBrokenOne) {
    const RuleCase cases[] = {
        {"valid", [](ClientForm&) {}, ""},
        {"no description", [](ClientForm& f) { f.identification.description = "  "; },
         "Informe uma descrição para a central de alarme"},
        {"no customer", [](ClientForm& f) { f.identification.customer = ""; },
         "Informe o nome do cliente da central"},
        {"port 0", [](ClientForm& f) { f.portText = "x"; }, "O número da porta deve ser entre 1 e 65535"},
        {"port too high", [](ClientForm& f) { f.portText = "65536"; },
         "O número da porta deve ser entre 1 e 65535"},
        {"no password", [](ClientForm& f) { f.newPassword.clear(); }, "Informe a senha de acesso a central"},
        {"short password", [](ClientForm& f) { f.newPassword = f.confirmation = "12345"; },
         "Nova senha necessita de 6 dígitos"},
        {"confirmation", [](ClientForm& f) { f.confirmation = "654321"; },
         "Senha de confirmação é diferente da nova senha"},
        {"current missing", [](ClientForm& f) { f.storedPassword = "x"; }, "Informe a senha atual"},
        {"current wrong",
         [](ClientForm& f) {
             // A stored password makes the rules ask for the current one, and "1" does not match
             // it.
             f.storedPassword = "x";
             f.currentPassword = "1";
         },
         "Senha atual está incorreta"},
        {"receiver without anything",
         [](ClientForm& f) {
             // With a receiver chosen, a phone or account is required; the next case keeps the
             // phone but blanks the account, and a lone space counts as empty.
             f.receiverDescription = "R";
             f.phone.clear();
             f.accountText.clear();
         },
         "Informe telefone, endereço IP ou conta para conexão com a central"},
        {"receiver without account",
         [](ClientForm& f) {
             f.receiverDescription = "R";
             f.accountText = " ";
         },
         "Informe a conta para conexão com Receptor IP"},
        {"receiver by its address without account",
         [](ClientForm& f) {
             // Naming a receiver by host instead of description also requires the account.
             f.receiverHost = "rx.example";
             f.accountText.clear();
         },
         "Informe a conta para conexão com Receptor IP"},
        {"no receiver, nothing to reach",
         [](ClientForm& f) {
             // Without a receiver, neither phone nor account is needed.
             f.phone.clear();
             f.accountText.clear();
         },
         ""},
        {"five MAC pairs", [](ClientForm& f) { f.mac = "AA:BB:CC:DD:EE:  "; }, "Informe MAC corretamente"},
        {"whole MAC", [](ClientForm& f) { f.mac = "aa:bb:cc:dd:ee:0f"; }, ""},
    };
    const QString phrase = data().protectionPassPhrase();
    for (const RuleCase& c : cases) {
        ClientForm form = newClient();
        c.change(form);
        // A nullopt result means the form passed and is compared as an empty message.
        EXPECT_EQ(sourceText(checkClientForm(form, phrase).value_or(QString())), QString::fromUtf8(c.message))
            << c.name;
    }
    ClientForm change = newClient();
    // The stored password is protected with the same phrase, so the matching current password lets
    // every rule pass.
    change.storedPassword = catalog::protect(QStringLiteral("111111"), phrase);
    change.currentPassword = QStringLiteral("111111");
    EXPECT_FALSE(checkClientForm(change, phrase));
}

TEST(ClientAccountBox, acceptsUpToFourHexDigitsWithoutA) {
    const struct {
        const char* text;
        bool accepted;
    } cases[] = {
        {"", true},   {"0189", true}, {"BCDE", true},   {"bcdf", true}, {"9", true},
        {"A", false}, {"1a2", false}, {"12345", false}, {"9g", false},  {"1 2", false},
    };
    // Empty text or up to four hex digits are accepted in either case, except the letter A;
    // spaces, non-hex letters and a fifth digit are refused.
    for (const auto& c : cases)
        EXPECT_EQ(accountBoxAccepts(QString::fromLatin1(c.text)), c.accepted) << c.text;
}

TEST_F(Clients, chosenReceiver_givesTheReceiverCode) {
    const SaveOutcome receiver =
        saveReceiver(data(), {0, QStringLiteral("Central RX"), QStringLiteral("10.0.0.1"), 9010});
    ASSERT_TRUE(receiver.saved);
    ClientForm form = newClient();
    form.receiverDescription = QStringLiteral("Central RX");
    EXPECT_EQ(readClient(data(), saveClient(data(), form).code)->receiverCode, receiver.code);
    form.receiverDescription = QStringLiteral("Unknown");
    // A description that matches no receiver stores receiver code 0 instead of refusing the save.
    EXPECT_EQ(readClient(data(), saveClient(data(), form).code)->receiverCode, 0);

    // A receiver description or address made only of spaces is refused, each with its own message.
    EXPECT_EQ(sourceText(saveReceiver(data(), {0, " ", "x", 1}).message),
              QStringLiteral("Informe uma descrição para o receptor IP"));
    EXPECT_EQ(
        sourceText(saveReceiver(data(), {0, "x", " ", 1}).message),
        QStringLiteral("Informe o endereço IP ou nome do computador em que está instalado o receptor IP"));
}

} // namespace
} // namespace vxp::db
