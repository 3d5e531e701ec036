/*
 * Drives the client list, client editor, phone editor and IP receiver editor through their
 * widgets, scripting each modal dialog with whenModal before the click that opens it. Results are
 * checked in the database, the list grid, the recorded messages and the history rows. Message
 * boxes go to recordingBoxes, so refusals are read from told_ and confirmations from asked_
 * instead of being shown. The last test calls firstReceiverDescription directly on computer names.
 */
#include "client_dialog_fixture.h"

#include "app/clients/client_edit_dialog.h"
#include "app/clients/client_list_dialog.h"
#include "app/clients/phone_edit_dialog.h"
#include "app/link_dialogs/receiver_defaults.h"
#include "app/link_dialogs/receiver_edit_dialog.h"
#include "catalog/text_protection.h"
#include "db/clients.h"
#include "db/history.h"

#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>

#include <functional>

namespace vxp::app {
namespace {

class ClientDialogs : public ClientDialogFixture {
  protected:
    // The name goes into the SQL text while the code is bound, so name may also be an expression,
    // as the octet sum in the old-client test is.
    QVariant column(const char* name, int code) {
        return scalar(
            QStringLiteral("SELECT %1 FROM ORXCLIENTE WHERE ORX_CODIGO = ?").arg(QString::fromLatin1(name)),
            {code});
    }
    // Both boxes get the same text, so the confirmation rule passes unless a case overwrites one
    // of them.
    static void typePassword(TFormEdCliente& editor, const char* password) {
        type(editor, "newPassword", QString::fromLatin1(password));
        type(editor, "confirmation", QString::fromLatin1(password));
    }
};

TEST_F(ClientDialogs, newClient_withTelephoneAndNewReceiver_isSavedListedAndHandedOn) {
    TFormClientes list(data(), recordingBoxes());
    list.load(0);
    QList<std::pair<int, int>> created;
    // Records every onClientCreated call, so the test can check it fired once, with the new code
    // and the model.
    list.onClientCreated = [&](int code, int model) { created.append({code, model}); };
    int receiverIndex = -1;
    // The script is registered before click(list, "add") below and runs inside the editor's modal
    // loop; the nested whenModal calls register the phone and receiver scripts the same way.
    whenModal<TFormEdCliente>([&](TFormEdCliente& editor) {
        type(editor, "description", QStringLiteral(" Loja Centro "));
        type(editor, "customer", QStringLiteral("Ana Souza"));
        // This refusal is the only message the test expects from the whole run.
        click(editor, "ok"); // no password yet: refused, stays open
        typePassword(editor, "123456");
        whenModal<TFormEdFone>([](TFormEdFone& phone) {
            type(phone, "number", QStringLiteral(" 11 5555-0101 "));
            child<QComboBox>(phone, "kind")->setCurrentIndex(2);
            click(phone, "ok");
        });
        click(editor, "phoneAdd");
        // No click follows this registration: choosing index 1 of the receiver combo opens the
        // receiver editor, and once it saves the combo moves to the new receiver, so the index
        // ends as 2 and the text is Receptor Sul.
        whenModal<TFormEdRecIP>([](TFormEdRecIP& receiver) {
            // A new receiver is proposed with port 9010.
            EXPECT_EQ(child(receiver, "port")->text(), QStringLiteral("9010"));
            type(receiver, "description", QStringLiteral("Receptor Sul"));
            type(receiver, "address", QStringLiteral("10.0.0.5"));
            click(receiver, "ok");
        });
        auto* receiver = child<QComboBox>(editor, "receiver");
        receiver->setCurrentIndex(1);
        receiverIndex = receiver->currentIndex();
        EXPECT_EQ(receiver->currentText(), QStringLiteral("Receptor Sul"));
        // The account is typed as hex text and read back as the number 0x1B2C.
        type(editor, "account", QStringLiteral("1b2c"));
        click(editor, "ok");
    });
    click(list, "add");

    EXPECT_EQ(toldTexts(), QStringList{QStringLiteral("Informe a senha de acesso a central")});
    EXPECT_EQ(receiverIndex, 2);
    const int code = scalar(QStringLiteral("SELECT MAX(ORX_CODIGO) FROM ORXCLIENTE")).toInt();
    ASSERT_GT(code, 0);
    EXPECT_EQ(created, (QList<std::pair<int, int>>{{code, 65}}));
    EXPECT_EQ(rows(list, 3), QStringList{QStringLiteral("%1|Loja Centro|Ana Souza").arg(code)});
    // The last history row carries the new client's code.
    EXPECT_EQ(lastHistoryRow(), (QVariantList{16, code, 0, 1}));

    // Read back through db to check fields the grid doesn't show; port 9009 and autoDownload are
    // the defaults a fresh editor shows, as the check-box test confirms.
    const db::ClientRecord record = *db::readClient(data(), code);
    EXPECT_EQ(record.account, 0x1B2C);
    EXPECT_EQ(record.port, 9009);
    EXPECT_TRUE(record.autoDownload);
    EXPECT_EQ(
        record.receiverCode,
        scalar(QStringLiteral("SELECT RIP_CODIGO FROM RECEPTORIP WHERE RIP_DESCRICAO = 'Receptor Sul'")));
    ASSERT_EQ(record.telephones.size(), 1);
    // The spaces typed around the number are dropped on save.
    EXPECT_EQ(record.telephones.first().number, QStringLiteral("11 5555-0101"));
    EXPECT_EQ(record.telephones.first().kind, 2);
}

TEST_F(ClientDialogs, editingWithoutPasswords_keepsTheStoredPasswordAndUpdatesTheRow) {
    const int receiver = addReceiver("Central Norte");
    const int code = addClient("Loja", "Ana");
    // Linking the receiver and account 0xBC straight in SQL means the editor must show them only
    // by loading the row.
    ASSERT_TRUE(exec(
        QStringLiteral("UPDATE ORXCLIENTE SET ORX_CONNRECIP = ?, ORX_CONNCONTA = ? WHERE ORX_CODIGO = ?"),
        {receiver, 0xBC, code}));
    // Kept to prove that leaving the password boxes empty leaves the stored password untouched.
    const QString stored = column("ORX_CONNSENHA", code).toString();
    TFormClientes list(data(), recordingBoxes());
    list.load(code);
    whenModal<TFormEdCliente>([&](TFormEdCliente& editor) {
        EXPECT_TRUE(child(editor, "currentPassword")->isEnabled());
        EXPECT_TRUE(child(editor, "currentPassword")->text().isEmpty());
        EXPECT_EQ(child<QComboBox>(editor, "receiver")->currentText(), QStringLiteral("Central Norte"));
        // The account shows as four uppercase hex digits: 0xBC becomes "00BC".
        EXPECT_EQ(child(editor, "account")->text(), QStringLiteral("00BC"));
        // The spaces around the name are dropped, so the row reads "Ana Lima".
        type(editor, "customer", QStringLiteral(" Ana Lima "));
        click(editor, "ok");
    });
    click(list, "edit");

    EXPECT_TRUE(told_.isEmpty());
    EXPECT_EQ(rows(list, 3), QStringList{QStringLiteral("%1|Loja|Ana Lima").arg(code)});
    EXPECT_EQ(column("ORX_CONNSENHA", code).toString(), stored);
    EXPECT_EQ(column("ORX_CONNRECIP", code).toInt(), receiver);
    EXPECT_EQ(lastHistoryRow(), (QVariantList{18, code, 0, 1}));
}

// One editor start (new or stored client) plus a fill that breaks or satisfies one saving rule,
// and the message expected.
struct RuleCase {
    const char* scenario;
    bool existing; // editing a client whose password is stored
    std::function<void(TFormEdCliente&)> fill;
    const char* message; // nullptr: saved
};

// The rules themselves are the form's (db tests): here the boxes they read
// reach them, the broken one is told in an error box and the editor stays open.
TEST_F(ClientDialogs, savingRules_reportTheFirstBrokenRuleAndStayOpen) {
    addReceiver("Central Norte");
    const int stored = addClient("Loja", "Ana");
    // Index 2 holds the one receiver added above.
    const auto chooseReceiver = [](TFormEdCliente& editor) {
        child<QComboBox>(editor, "receiver")->setCurrentIndex(2);
    };
    // Cases run in order against one database: the right-current-password case changes the stored
    // password to 111111 and the six-MAC-pairs case stores the newest client, and both are checked
    // after the loop, so neither may move.
    const RuleCase cases[] = {
        {"no description", false, [](TFormEdCliente& e) { type(e, "description", {}); },
         "Informe uma descrição para a central de alarme"},
        {"other confirmation", false,
         [](TFormEdCliente& e) { type(e, "confirmation", QStringLiteral("123457")); },
         "Senha de confirmação é diferente da nova senha"},
        {"wrong current password", true,
         [](TFormEdCliente& e) {
             typePassword(e, "111111");
             type(e, "currentPassword", QStringLiteral("222222"));
         },
         "Senha atual está incorreta"},
        {"right current password", true,
         [](TFormEdCliente& e) {
             typePassword(e, "111111");
             type(e, "currentPassword", QString::fromLatin1(kStoredPassword));
         },
         nullptr},
        {"receiver, nothing to reach", false,
         [&](TFormEdCliente& e) {
             chooseReceiver(e);
             // With a receiver chosen, an empty account leaves nothing to reach the client by;
             // without one the same empty account saves.
             type(e, "account", {});
         },
         "Informe telefone, endereço IP ou conta para conexão com a central"},
        {"no receiver, nothing to reach", false, [](TFormEdCliente& e) { type(e, "account", {}); }, nullptr},
        {"five MAC pairs", false, [](TFormEdCliente& e) { type(e, "mac", QStringLiteral("a1b2c3d4e5")); },
         "Informe MAC corretamente"},
        {"six MAC pairs", false, [](TFormEdCliente& e) { type(e, "mac", QStringLiteral("a1b2c3d4e5f6")); },
         nullptr},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.scenario);
        // Cleared per case so only this case's messages count, and each case gets its own editor.
        told_.clear();
        TFormEdCliente editor(data(), recordingBoxes());
        if (c.existing) {
            ASSERT_TRUE(editor.load(stored));
        } else {
            // A new client is filled with description, customer and password first, so only the
            // case's fill can break a rule.
            editor.startNew();
            type(editor, "description", QStringLiteral("Nova"));
            type(editor, "customer", QStringLiteral("Bia"));
            typePassword(editor, "123456");
        }
        c.fill(editor);
        click(editor, "ok");
        // Exactly one message on a refusal, none on a save.
        EXPECT_EQ(toldTexts(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
        if (c.message) {
            EXPECT_EQ(told_.first().caption, QStringLiteral("Erro"));
        }
        // A refusal leaves the editor open, so its result is Accepted only when the case saves.
        EXPECT_EQ(editor.result() == QDialog::Accepted, c.message == nullptr);
    }
    // The six-MAC-pairs case is the last one to store a new client, so the highest code is its
    // row.
    const int sixPairs = scalar(QStringLiteral("SELECT MAX(ORX_CODIGO) FROM ORXCLIENTE")).toInt();
    // The MAC typed as "a1b2c3d4e5f6" is stored uppercase with colons between the pairs.
    EXPECT_EQ(column("ORX_MAC", sixPairs).toString(), QStringLiteral("A1:B2:C3:D4:E5:F6"));
    // The password is stored protected; unprotecting it with the data's pass phrase gives the text
    // typed in the right-current-password case.
    EXPECT_EQ(catalog::unprotect(column("ORX_CONNSENHA", stored).toString(), data().protectionPassPhrase()),
              QStringLiteral("111111"));
}

TEST_F(ClientDialogs, oldClient_showsItsOctetsAndSavesThemAsTextWithTheOfferedModel) {
    const int code = addClient("Loja", "Ana");
    // The address is set as four octet columns with the text column empty, and model 8.
    ASSERT_TRUE(
        exec(QStringLiteral("UPDATE ORXCLIENTE SET ORX_CONNIP1 = 192, ORX_CONNIP2 = 168, ORX_CONNIP3 = 0, "
                            "ORX_CONNIP4 = 10, ORX_CONNENDERIP = '', ORX_MODELO = 8 WHERE ORX_CODIGO = ?"),
             {code}));
    TFormEdCliente editor(data(), recordingBoxes());
    ASSERT_TRUE(editor.load(code));
    // The loaded octets are joined into dotted text.
    EXPECT_EQ(child(editor, "ipAddress")->text(), QStringLiteral("192.168.0.10"));
    click(editor, "ok");

    EXPECT_TRUE(told_.isEmpty());
    EXPECT_EQ(column("ORX_CONNENDERIP", code).toString(), QStringLiteral("192.168.0.10"));
    // Saving writes the text column and zeroes every octet, so their sum is 0.
    EXPECT_EQ(column("ORX_CONNIP1 + ORX_CONNIP2 + ORX_CONNIP3 + ORX_CONNIP4", code).toInt(), 0);
    EXPECT_EQ(column("ORX_MODELO", code).toInt(), 65);
}

// Which texts the account takes is the form's rule (db tests): here the box
// applies it keystroke by keystroke.
TEST_F(ClientDialogs, accountBox_takesHexDigitsButA) {
    addReceiver("Central Norte");
    const struct {
        QString typed;
        const char* shown;
    } cases[] = {
        {QStringLiteral("1a2A"), "12"},
        {QStringLiteral("12345"), "1234"},
    };
    TFormEdCliente editor(data(), recordingBoxes());
    QLineEdit* account = child(editor, "account");
    // The account box stays disabled until a stored receiver is chosen at index 2.
    EXPECT_FALSE(account->isEnabled());
    child<QComboBox>(editor, "receiver")->setCurrentIndex(2);
    ASSERT_TRUE(account->isEnabled());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        type(editor, "account", c.typed);
        EXPECT_EQ(account->text(), QString::fromLatin1(c.shown));
    }
    // Backspace acts on the last case's "1234", leaving "123".
    QTest::keyClick(account, Qt::Key_Backspace);
    EXPECT_EQ(account->text(), QStringLiteral("123"));
}

TEST_F(ClientDialogs, checkBoxAndReceiverChoice_enableTheirBoxes) {
    TFormEdCliente editor(data(), recordingBoxes());
    QLineEdit* monitoringCode = child(editor, "monitoringCode");
    EXPECT_FALSE(monitoringCode->isEnabled());
    EXPECT_TRUE(child<QCheckBox>(editor, "autoDownload")->isChecked());
    EXPECT_FALSE(child(editor, "currentPassword")->isEnabled());
    EXPECT_FALSE(child(editor, "port")->isEnabled());
    EXPECT_EQ(child(editor, "port")->text(), QStringLiteral("9009"));
    child<QCheckBox>(editor, "sendMonitoringCode")->setChecked(true);
    EXPECT_TRUE(monitoringCode->isEnabled());
    // From "12a34567" only "12345" stays: the letter is refused and the text stops at five
    // characters.
    type(editor, "monitoringCode", QStringLiteral("12a34567"));
    EXPECT_EQ(monitoringCode->text(), QStringLiteral("12345"));

    // Cancelling the receiver editor opened by index 1 puts the combo back to index 0, so the
    // account stays disabled.
    whenModal<TFormEdRecIP>([](TFormEdRecIP& receiver) { click(receiver, "cancel"); });
    auto* receiver = child<QComboBox>(editor, "receiver");
    receiver->setCurrentIndex(1);
    EXPECT_EQ(receiver->currentIndex(), 0);
    EXPECT_FALSE(child(editor, "account")->isEnabled());
}

TEST_F(ClientDialogs, deleting_refusesTheOpenClientAndRemovesAnotherAfterYes) {
    const int open = addClient("Aurora", "Ana");
    const int other = addClient("Brisa", "Bia");
    // With this client marked open, removing it is refused with a warning and no question is
    // asked.
    data().setOpenClient(open);
    TFormClientes list(data(), recordingBoxes());
    list.load(open);
    click(list, "remove");
    ASSERT_EQ(told_.size(), 1);
    EXPECT_EQ(told_.first().caption, QStringLiteral("Informação"));
    EXPECT_EQ(told_.first().icon, ui::MessageIcon::Warning);
    EXPECT_EQ(told_.first().text, QStringLiteral("Informações de cliente em edição não podem ser removidas"));
    EXPECT_TRUE(asked_.isEmpty());

    // The recorded question is answered yes, as the one remaining row shows.
    list.load(other);
    click(list, "remove");
    EXPECT_EQ(asked_, QStringList{QStringLiteral("Confirmação|Confirma exclusão de Brisa ?")});
    // Two columns here: code and description.
    EXPECT_EQ(rows(list, 2), QStringList{QStringLiteral("%1|Aurora").arg(open)});
    EXPECT_EQ(lastHistoryRow(), (QVariantList{17, other, 0, 1}));
}

TEST_F(ClientDialogs, phoneRows_areEditedAndRemovedAfterYes) {
    TFormEdCliente editor(data(), recordingBoxes());
    // With no phone rows there is nothing to edit.
    EXPECT_FALSE(child<QPushButton>(editor, "phoneEdit")->isEnabled());
    whenModal<TFormEdFone>([](TFormEdFone& phone) {
        // The refused ok gives the only message checked after the add.
        click(phone, "ok"); // no number: refused
        type(phone, "number", QStringLiteral("1234"));
        click(phone, "ok");
    });
    click(editor, "phoneAdd");
    EXPECT_EQ(toldTexts(), QStringList{QStringLiteral("Informe o número do telefone")});
    whenModal<TFormEdFone>([](TFormEdFone& phone) {
        EXPECT_EQ(child(phone, "number")->text(), QStringLiteral("1234"));
        type(phone, "number", QStringLiteral("4321"));
        click(phone, "ok");
    });
    click(editor, "phoneEdit");
    QTableWidget* phones = child<QTableWidget>(editor, "phones");
    EXPECT_EQ(phones->item(0, 0)->text(), QStringLiteral("4321"));

    // The question names the number; after the yes the row goes and remove is disabled again with
    // no rows left.
    click(editor, "phoneRemove");
    EXPECT_EQ(asked_, QStringList{QStringLiteral("Confirmação|Confirma exclusão de 4321 ?")});
    EXPECT_EQ(phones->rowCount(), 0);
    EXPECT_FALSE(child<QPushButton>(editor, "phoneRemove")->isEnabled());
}

TEST_F(ClientDialogs, receiverEditor_proposesTheFirstReceiverAndBrowsesForAComputer) {
    TFormEdRecIP editor(data(), recordingBoxes());
    // With true the editor proposes a description starting "Receptor IP" and the address
    // 127.0.0.1.
    editor.startNew(true);
    EXPECT_TRUE(child(editor, "description")->text().startsWith(QStringLiteral("Receptor IP")));
    EXPECT_EQ(child(editor, "address")->text(), QStringLiteral("127.0.0.1"));
    whenModal<QInputDialog>([](QInputDialog& ask) {
        // The browse answer is trimmed and uppercased into the address box.
        ask.setTextValue(QStringLiteral(" servidor-2 "));
        ask.accept();
    });
    click(editor, "browse");
    EXPECT_EQ(child(editor, "address")->text(), QStringLiteral("SERVIDOR-2"));

    // An empty description is refused with its own message.
    type(editor, "description", {});
    click(editor, "ok");
    EXPECT_EQ(toldTexts(), QStringList{QStringLiteral("Informe uma descrição para o receptor IP")});
}

// "Receptor IP" always comes first; "RECEPTOR-SP" keeps only "SP", "receptor1" and an empty name
// add nothing, and the long name gives a 30-character result.
TEST(FirstReceiverDescription, computerName_isJoinedWithoutTheReceiverWordAndCut) {
    const struct {
        const char* computer;
        const char* description;
    } cases[] = {
        {"PC01", "Receptor IP PC01"},
        {"RECEPTOR-SP", "Receptor IP SP"},
        {"receptor1", "Receptor IP"},
        {"", "Receptor IP"},
        {"ESCRITORIO-CENTRAL-SAO-PAULO", "Receptor IP ESCRITORIO-CENTRAL"},
    };
    // The computer name is printed with a failure to tell the cases apart.
    for (const auto& c : cases)
        EXPECT_EQ(firstReceiverDescription(QString::fromLatin1(c.computer)),
                  QString::fromLatin1(c.description))
            << c.computer;
}

} // namespace
} // namespace vxp::app
