/*
 * Tests the database server dialog, which offers the Server key of the settings file's BD section
 * when shown and, on OK, must keep both the file and itself unchanged unless the typed server
 * answers. The fixture helpers read the settings file as raw bytes or by key. confirm shows the
 * dialog before typing, so the dialog's loading of the setting cannot overwrite the typed name.
 * The first group of tests needs no server. ServerDialogWithServer needs a Firebird server on the
 * loopback address and skips its tests when it has no password or gets no answer.
 */
#include "dialog_fixture.h"

#include "app/database/server_dialog.h"
#include "catalog/app_info.h"
#include "catalog/settings_file.h"
#include "db/firebird_client.h"

#include <QDir>
#include <QFile>

namespace vxp::app {
namespace {

class ServerDialog : public DialogFixture {
  protected:
    QByteArray settingsBytes() const {
        QFile file(settingsPath());
        // A missing or unreadable file reads as empty bytes, so comparisons still work after the
        // file has been removed.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString settingsPath() const { return catalog::SettingsFile(folderPath()).path(); }
    QString setting(const char* key) const {
        // All keys used in these tests, Server, Adv, AdvServer and the connection keys, are kept
        // in section BD.
        return catalog::SettingsFile(folderPath()).readString(QStringLiteral("BD"), QString::fromLatin1(key));
    }

    // Shown, so that it loads the Server setting, then OK with name typed.
    void confirm(TFormConfigBD& dialog, const QString& name) {
        dialog.show();
        type(dialog, "server", name);
        click(dialog, "ok");
    }
};

TEST_F(ServerDialog, showing_offersTheServerSettingWithoutItsBackslashes) {
    // Two leading backslashes are stripped and a third one stays, a plain name is kept, and with
    // no settings file the computer name in upper case is offered.
    const struct {
        const char* setting; // nullptr: no Server key
        QString shown;
    } cases[] = {
        {"\\\\SRV", QStringLiteral("SRV")},
        {"\\\\\\SRV", QStringLiteral("\\SRV")},
        {"srv2", QStringLiteral("srv2")},
        {nullptr, catalog::computerName().toUpper()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "none");
        // The no-key case deletes the whole settings file; it is listed last, so no case after it
        // relies on that file.
        if (c.setting)
            setSetting(QStringLiteral("Server"), QString::fromLatin1(c.setting));
        else
            ASSERT_TRUE(QFile::remove(settingsPath()));
        // A new dialog for each case, since the setting is loaded when the dialog is shown.
        TFormConfigBD dialog(data(), recordingBoxes());
        dialog.show();
        EXPECT_EQ(child(dialog, "server")->text(), c.shown);
    }
}

TEST_F(ServerDialog, cancel_writesNothing) {
    setSetting(QStringLiteral("Server"), QStringLiteral("\\\\SRV"));
    // Raw bytes are compared, so any rewrite of the file, even one with equal values, fails the
    // test.
    const QByteArray before = settingsBytes();
    TFormConfigBD dialog(data(), recordingBoxes());
    dialog.show();
    type(dialog, "server", QStringLiteral("OUTRO"));
    click(dialog, "cancel");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(settingsBytes(), before);
    EXPECT_TRUE(told_.isEmpty());
}

TEST_F(ServerDialog, okWithoutAnAnsweringServer_staysOpenAndTellsWhy) {
    // No database by the default alias is ever on the loopback server, so the
    // test fails whether a server listens there or not.
    const struct {
        QString typed;
        QString message;
    } cases[] = {
        {QStringLiteral("   "),
         QStringLiteral("Informe o nome do computador em que o servidor de base de dados está instalado.\n")},
        {QStringLiteral(" 127.0.0.1 "),
         db::sourceTexts(data().mensagemFalhaServidor(QStringLiteral("127.0.0.1")))},
    };
    // Taken once, because every case must leave the file exactly as it was.
    const QByteArray before = settingsBytes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Cleared for each case, since each case expects exactly one message.
        told_.clear();
        TFormConfigBD dialog(data(), recordingBoxes());
        confirm(dialog, c.typed);
        ASSERT_EQ(told_.size(), 1);
        EXPECT_EQ(told_.first().caption, QStringLiteral("Erro"));
        // The expected text is built for the name without spaces, while the typed text has them,
        // so the dialog must trim the name before trying the server.
        EXPECT_EQ(db::sourceTexts(told_.first().text), c.message);
        EXPECT_EQ(told_.first().icon, ui::MessageIcon::Critical);
        // A refused OK leaves the dialog open and not accepted.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(settingsBytes(), before);
    }
}

// Against a Firebird server on 127.0.0.1 (scripts/start-firebird-server):
// the dialog's test connects as SYSDBA to a database of the test's own.
class ServerDialogWithServer : public ServerDialog {
  protected:
    void SetUp() override {
        ServerDialog::SetUp();
        // The password comes from the environment first, then from the file the start script
        // writes in the build folder; without either one the tests are skipped, not failed.
        QString password = qEnvironmentVariable("VXP_FIREBIRD_SYSDBA_PASSWORD");
        QFile file(QStringLiteral(VXP_BINARY_DIR "/firebird-server/sysdba.password"));
        if (password.isEmpty() && file.open(QIODevice::ReadOnly))
            password = QString::fromUtf8(file.readAll()).trimmed();
        if (password.isEmpty())
            GTEST_SKIP() << "No Firebird server password: run scripts/start-firebird-server " VXP_BINARY_DIR;
        const QString database = QDir(folderPath()).filePath(QStringLiteral("SERVIDOR.FDB"));
        // The database is created in the fixture's folder, so neither the probe nor the dialog
        // depends on an existing database.
        const db::FirebirdStatus created = db::createDatabaseFile(database, QStringLiteral("SYSDBA"));
        ASSERT_TRUE(created.ok()) << created.message.toStdString();
        const db::FirebirdStatus reach =
            db::probeAttach(QStringLiteral("127.0.0.1:") + database, QStringLiteral("SYSDBA"), password);
        if (!reach.ok())
            GTEST_SKIP() << "No Firebird server answers on 127.0.0.1: " << reach.message.toStdString();
        // Server and AdvServer hold other names and Adv holds 1, so the OK test can see Server
        // replaced and Adv turned off while every other line keeps its value.
        for (const auto& [key, value] :
             {std::pair{"AppUser", QStringLiteral("SYSDBA")}, std::pair{"AppPassword", password},
              std::pair{"Alias", database}, std::pair{"Server", QStringLiteral("\\\\OUTRO")},
              std::pair{"Adv", QStringLiteral("1")}, std::pair{"AdvServer", QStringLiteral("\\\\AVANCADO")}})
            setSetting(QString::fromLatin1(key), value);
    }

    // The file's lines less those of the two keys the dialog may write.
    QByteArrayList otherLines() const {
        // Only lines starting with Server= or Adv= are dropped; AdvServer= starts with neither, so
        // it stays and must not change.
        QByteArrayList lines = settingsBytes().split('\n');
        lines.removeIf(
            [](const QByteArray& line) { return line.startsWith("Server=") || line.startsWith("Adv="); });
        return lines;
    }
};

TEST_F(ServerDialogWithServer, okWithAnAnsweringServer_writesOnlyServerAndAdv) {
    const QByteArrayList before = otherLines();
    TFormConfigBD dialog(data(), recordingBoxes());
    confirm(dialog, QStringLiteral(" 127.0.0.1 "));
    EXPECT_TRUE(told_.isEmpty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.serverChanged());
    // Stored as the trimmed name with two leading backslashes, the form the showing test strips
    // again.
    EXPECT_EQ(setting("Server"), QStringLiteral("\\\\127.0.0.1"));
    // Read with a default of true, so a missing Adv key fails the check and only a written false
    // passes.
    EXPECT_FALSE(
        catalog::SettingsFile(folderPath()).readBool(QStringLiteral("BD"), QStringLiteral("Adv"), true));
    EXPECT_EQ(otherLines(), before);
}

TEST_F(ServerDialogWithServer, okWithASettingsFileItCannotKeep_staysOpenAndSaysSo) {
    QFile file(settingsPath());
    ASSERT_TRUE(file.open(QIODevice::Append));
    // A line without key and value is appended; the dialog must then refuse to save and leave the
    // file as it is, byte for byte.
    file.write("a line no settings file holds\n");
    file.close();
    const QByteArray before = settingsBytes();
    TFormConfigBD dialog(data(), recordingBoxes());
    confirm(dialog, QStringLiteral("127.0.0.1"));
    ASSERT_EQ(told_.size(), 1);
    EXPECT_TRUE(db::sourceTexts(told_.first().text).startsWith(QStringLiteral("Não foi possível gravar")));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(settingsBytes(), before);
}

} // namespace
} // namespace vxp::app
