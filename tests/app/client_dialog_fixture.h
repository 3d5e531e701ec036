/*
 * Extends DialogFixture for the client and receiver dialog tests. SetUp makes an operator with the
 * Administrador profile current, and addClient and addReceiver store rows straight through
 * db::saveClient and db::saveReceiver and return the new codes, so tests can start from stored
 * data. rows and toldTexts turn a dialog's grid and the recorded message boxes into string lists
 * that tests compare whole.
 */
#pragma once
// The dialog fixture with an administrator logged in and a quick way to
// store clients and receivers without going through the editors.
#include "dialog_fixture.h"

#include "db/client_form.h"
#include "db/receivers.h"

#include <QTableWidget>

namespace vxp::app {

class ClientDialogFixture : public DialogFixture {
  protected:
    // The password every client from addClient gets; tests that edit such a client type it as the
    // current password to pass the check.
    static constexpr char kStoredPassword[] = "654321";

    void SetUp() override {
        DialogFixture::SetUp();
        // The base SetUp runs first, then every test of a derived fixture starts with this
        // administrator as the current operator.
        data().setCurrentOperator({1, QStringLiteral("Administrador"), db::Profile::Administrador});
    }
    int addClient(const char* description, const char* customer) {
        db::ClientForm form;
        form.identification.description = QString::fromUtf8(description);
        form.identification.customer = QString::fromUtf8(customer);
        // The same model value the new-client test expects to be handed on and the old-client test
        // expects saved.
        form.model = 65;
        form.newPassword = QString::fromLatin1(kStoredPassword);
        // Confirmation is set equal to the new password so the form's confirmation rule passes.
        form.confirmation = form.newPassword;
        const db::SaveOutcome saved = db::saveClient(data(), form);
        // EXPECT rather than ASSERT lets a failed save still return saved.code and print the
        // form's message, and the test carries on.
        EXPECT_TRUE(saved.saved) << saved.message.toStdString();
        return saved.code;
    }
    int addReceiver(const char* description) {
        const db::SaveOutcome saved =
            db::saveReceiver(data(), {0, QString::fromUtf8(description), QStringLiteral("10.1.1.1"), 9010});
        EXPECT_TRUE(saved.saved) << saved.message.toStdString();
        return saved.code;
    }
    // The grid's cells of the first columns as "cell|cell|...", row by row.
    static QStringList rows(QWidget& dialog, int columns) {
        // Each cell up to columns must hold an item, since every one is read through
        // item()->text().
        QTableWidget* grid = child<QTableWidget>(dialog, "grid");
        QStringList texts;
        for (int row = 0; row < grid->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < columns; ++column)
                cells << grid->item(row, column)->text();
            // With code 7, "Loja" and "Ana" in three columns, the row reads "7|Loja|Ana".
            texts << cells.join(u'|');
        }
        return texts;
    }
    QStringList toldTexts() const {
        QStringList texts;
        // Only the text of each message is kept, in the order told, so tests check captions and
        // icons through told_ itself.
        for (const ShownMessage& message : told_)
            texts << message.text;
        return texts;
    }
};

} // namespace vxp::app
