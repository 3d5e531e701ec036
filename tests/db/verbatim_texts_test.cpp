/*
 * Checks that texts full of quotes, statement separators, comment markers and SQL words pass
 * through the client and operator save paths exactly as typed. Each test fills the text fields
 * with such strings, saves, reads the row back and compares trimmed values. The operator test also
 * logs in with the stored login and the typed password. Both tests count USUARIO rows to show that
 * no statement inside a text was run.
 */
#include "database_fixture.h"

#include "catalog/text_protection.h"
#include "db/client_form.h"
#include "db/operator_login.h"
#include "db/operators.h"

namespace vxp::db {
namespace {

using VerbatimTexts = DatabaseFixture;

// Quotes, statement separators, comments and SQL words, with Portuguese
// letters, cut to the length a field holds.
QString hostile(int length, int variant = 0) {
    // The samples are taken in turn by variant, and left(length) cuts each one to the width the
    // caller gives; hostile(8, 2), for the postal code, keeps only "x' OR '1".
    static const QString texts[] = {
        QStringLiteral("O'Hara\"; DROP TABLE ORXCLIENTE; -- ção"),
        QStringLiteral("'); DELETE FROM USUARIO WHERE ''=''; /* ã"),
        QStringLiteral("x' OR '1'='1; SELECT * FROM RDB$DATABASE"),
    };
    return texts[variant % 3].left(length);
}

TEST_F(VerbatimTexts, everyClientText_isStoredAndReadBackAsTyped) {
    ClientForm form;
    form.identification.description = hostile(40, 0);
    form.identification.customer = hostile(40, 1);
    form.identification.address = hostile(50, 2);
    form.identification.number = hostile(10, 0);
    form.identification.district = hostile(30, 1);
    form.identification.postalCode = hostile(8, 2);
    form.identification.town = hostile(30, 0);
    form.identification.contact = hostile(30, 1);
    form.identification.email = hostile(80, 2);
    form.phone = hostile(20, 0);
    form.ipAddress = hostile(80, 1);
    form.monitoringCompanyCode = QStringLiteral("';--;");
    form.mac = QStringLiteral("AA:BB:CC:DD:EE:FF");
    // Password and confirmation must match for the save to go through; the quote and comment
    // marker are checked again after unprotecting.
    form.newPassword = form.confirmation = QStringLiteral("1';--1");
    form.telephones = {{hostile(20, 2), 1}};
    const SaveOutcome saved = saveClient(data(), form);
    ASSERT_TRUE(saved.saved) << saved.message.toStdString();

    const ClientRecord r = *readClient(data(), saved.code);
    // Puts the twelve text fields into one list in a fixed order, so the record read back and the
    // typed one compare as whole lists and a mismatch shows which field differs.
    const auto texts = [](const ClientRecord& c) {
        const ClientIdentification& t = c.identification;
        QStringList all{t.description, t.customer, t.address, t.number, t.district,  t.postalCode,
                        t.town,        t.contact,  t.email,   c.phone,  c.ipAddress, c.monitoringCompanyCode};
        for (QString& text : all)
            text = text.trimmed(); // the editor stores trimmed texts
        return all;
    };
    // The typed side is built as a ClientRecord from the form, so the same lambda serves both
    // sides of the comparison.
    ClientRecord typed;
    typed.identification = form.identification;
    typed.phone = form.phone;
    typed.ipAddress = form.ipAddress;
    typed.monitoringCompanyCode = form.monitoringCompanyCode;
    EXPECT_EQ(texts(r), texts(typed));
    // Telephones are outside the lambda; value(0) gives an empty entry when the list is empty, so
    // a missing phone fails the check instead of crashing.
    EXPECT_EQ(r.telephones.value(0).number, hostile(20, 2).trimmed());
    EXPECT_EQ(catalog::unprotect(r.storedPassword, data().protectionPassPhrase()), QStringLiteral("1';--1"));
    // Variant 1 contains a DELETE FROM USUARIO; a single remaining row shows it was stored as text
    // and never run.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM USUARIO")).toInt(), 1);
}

TEST_F(VerbatimTexts, everyOperatorText_isStoredAndLogsIn) {
    const OperatorEdit edit{0, hostile(40, 1), hostile(20, 0), QStringLiteral("p'; DROP TABLE USUARIO;--"),
                            Profile::Supervisor};
    const SaveOutcome saved = saveOperator(data(), edit);
    ASSERT_TRUE(saved.saved) << saved.message.toStdString();
    const OperatorRow row = *readOperator(data(), saved.code);
    EXPECT_EQ(row.name, edit.name.trimmed());
    EXPECT_EQ(row.login, edit.login.trimmed());
    // Logs in with the trimmed login as stored and the password exactly as typed.
    const std::optional<CurrentOperator> accepted = confirmaLoginSenha(data(), row.login, edit.password);
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->name, edit.name.trimmed());
    // Two rows: the one there before plus the new operator, so the DROP TABLE text in the password
    // was not run.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM USUARIO")).toInt(), 2);
}

} // namespace
} // namespace vxp::db
