// vxp show and vxp diff as scripts see them: the real program, its output and
// its exit status (0 shown or equal, 1 differ, 2 refused with one line).
#include "../support/core_application.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vxp::cli {
namespace {

// exitCode stays -1 unless the process reports one. The two byte arrays hold the whole of stdout
// and stderr.
struct VxpRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// VXP_HOME is set only when a folder is given. Otherwise vxp runs with the environment it
// inherits.
VxpRun runVxp(const QStringList& arguments, const QString& home = {}) {
    QProcess vxp;
    if (!home.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VXP_HOME"), home);
        vxp.setProcessEnvironment(environment);
    }
    vxp.start(QStringLiteral(VXP_BINARY_DIR "/bin/vxp"), arguments);
    // Waits up to 120 seconds. A run that does not finish in that time is recorded as a failure
    // and killed before its output is read.
    const bool finished = vxp.waitForFinished(120'000);
    EXPECT_TRUE(finished) << arguments.join(u' ').toStdString();
    if (!finished) vxp.kill();
    return {vxp.exitCode(), vxp.readAllStandardOutput(), vxp.readAllStandardError()};
}

// The program's own lines on stderr (the sanitizers may add theirs).
qsizetype reasonLines(const QByteArray& err) {
    // Counts only stderr lines that begin with "vxp: ". A refused run is expected to give exactly
    // one such line, whatever else lands on stderr.
    return QString::fromUtf8(err).split(u'\n').filter(QRegularExpression(QStringLiteral("^vxp: "))).size();
}

// Five bound values: code, description, client, model and firmware, in that order.
const char* const kClientRow = "INSERT INTO ORXCLIENTE (ORX_CODIGO, ORX_DESCRICAO, ORX_CLIENTE, ORX_MODELO, "
                               "ORX_VFIRMWARE) VALUES (?, ?, ?, ?, ?)";

class ReportCommand : public ::testing::Test {
  protected:
    // The file goes into the test's temporary folder. A failed open is recorded, but the path is
    // returned either way.
    QString write(const char* name, const QByteArray& bytes) {
        const QString path = folder_.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // A delivered database made by vxp db init.
    QString newDatabase() {
        const QString database = folder_.filePath("VXPDADOS.FDB");
        const VxpRun init = runVxp({"db", "init", "--path", database}, folder_.path());
        EXPECT_EQ(init.exitCode, 0) << init.err.toStdString();
        return database;
    }

    // Rows written here with bound values, as the application's account.
    void storeRows(const QString& database,
                   std::initializer_list<std::pair<const char*, QVariantList>> rows) {
        {
            QSqlDatabase connection =
                QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("fill"));
            connection.setDatabaseName(database);
            connection.setUserName(QStringLiteral("VXPORXUS"));
            ASSERT_TRUE(connection.open());
            // Each row is run as a prepared statement with its values bound in order. Rows run in
            // list order, so client rows must come before the versions that point at them.
            for (const auto& [sql, values] : rows) {
                QSqlQuery query(connection);
                ASSERT_TRUE(query.prepare(QString::fromLatin1(sql)));
                for (const QVariant& value : values)
                    query.addBindValue(value);
                ASSERT_TRUE(query.exec()) << sql;
            }
            connection.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fill"));
    }

    test_support::CoreApplication app_;
    QTemporaryDir folder_;
};

TEST_F(ReportCommand, diffOfTwoImages_listsTheChangeAsJsonAndExitsOne) {
    // An all-zero image of 9215 bytes, the size the model 24 images in these tests use.
    QByteArray image(9215, '\0');
    const QString before = write("old.bin", image);
    image[675] = 0x01; // "Particionamento"
    const QString after = write("new.bin", image);

    const VxpRun equal = runVxp({"diff", "--model", "24", "--firmware", "0x40", before, before});
    // Comparing a file with itself must exit 0 and print nothing.
    EXPECT_EQ(equal.exitCode, 0) << equal.err.toStdString();
    EXPECT_TRUE(equal.out.trimmed().isEmpty());

    const VxpRun differ =
        runVxp({"diff", "--model", "24", "--firmware", "64", before, after, "--format", "json"});
    EXPECT_EQ(differ.exitCode, 1) << differ.err.toStdString();
    const QJsonObject document = QJsonDocument::fromJson(differ.out).object();
    EXPECT_EQ(document.value("model").toInt(), 24);
    EXPECT_EQ(document.value("firmware").toInt(), 0x40);
    const QJsonArray changes = document.value("changes").toArray();
    ASSERT_EQ(changes.size(), 1);
    const QJsonObject change = changes[0].toObject();
    // QJsonObject::keys() returns keys in sorted order, so this checks the exact key set of a
    // change.
    EXPECT_EQ(change.keys(), (QStringList{"addresses", "item", "new", "old", "page", "setting"}));
    EXPECT_EQ(change.value("page").toString(), QStringLiteral("Geral 1"));
    EXPECT_EQ(change.value("setting").toString(), QStringLiteral("Particionamento"));
    // A setting that does not belong to a numbered item has a null "item".
    EXPECT_TRUE(change.value("item").isNull());
    EXPECT_EQ(change.value("addresses").toArray(), QJsonArray{675});

    const VxpRun text = runVxp({"diff", "--model", "24", "--firmware", "64", before, after});
    EXPECT_EQ(text.exitCode, 1);
    EXPECT_TRUE(text.out.contains("Particionamento")) << text.out.toStdString();
}

TEST_F(ReportCommand, showGivesEverySettingWithItsValue_passwordsMaskedUnlessAsked) {
    QByteArray image(9215, '\0');
    image[0] = 0x12; // the master password 1234
    image[1] = 0x34;
    const QString path = write("image.bin", image);

    const VxpRun json = runVxp({"show", "--model", "24", "--firmware", "0x40", path, "--format", "json"});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QJsonObject document = QJsonDocument::fromJson(json.out).object();
    const QJsonArray settings = document.value("settings").toArray();
    ASSERT_FALSE(settings.isEmpty());
    // A shown setting carries "value" where a diff change carries "old" and "new".
    EXPECT_EQ(settings[0].toObject().keys(), (QStringList{"addresses", "item", "page", "setting", "value"}));
    // By default the password bytes 0x12 0x34 must not come out as 1234 anywhere in the output.
    EXPECT_FALSE(json.out.contains("1234"));

    const VxpRun secrets = runVxp({"show", "--model", "24", "--firmware", "0x40", path, "--show-secrets"});
    EXPECT_EQ(secrets.exitCode, 0);
    EXPECT_TRUE(secrets.out.contains("1234"));

    const VxpRun html = runVxp({"show", "--model", "24", "--firmware", "0x40", path, "--format", "html"});
    EXPECT_EQ(html.exitCode, 0);
    EXPECT_TRUE(html.out.startsWith("<!DOCTYPE html>"));
}

// The large panel: 254241-byte images; zone 250 of partition H at bit 1 of 2303,
// the Wi-Fi password at 1856..1887.
TEST_F(ReportCommand, largePanelImages_areShownAndCompared) {
    // "segredo9" falls at the start of the Wi-Fi password range 1856..1887, so a plain show must
    // not print it.
    QByteArray image(254241, '\0');
    image.replace(1856, 8, "segredo9");
    const QString before = write("large-old.bin", image);
    // 0x02 sets bit 1 of 2303, and that one bit is expected to be the whole difference, reported
    // as item 250 of "Zonas".
    image[2303] = 0x02;
    const QString after = write("large-new.bin", image);

    const VxpRun show = runVxp({"show", "--model", "37", "--firmware", "0x10", before});
    EXPECT_EQ(show.exitCode, 0) << show.err.toStdString();
    EXPECT_TRUE(show.out.contains("Zonas")) << show.out.left(400).toStdString();
    EXPECT_FALSE(show.out.contains("segredo9"));

    const VxpRun differ =
        runVxp({"diff", "--model", "37", "--firmware", "0x10", before, after, "--format", "json"});
    EXPECT_EQ(differ.exitCode, 1) << differ.err.toStdString();
    const QJsonArray changes = QJsonDocument::fromJson(differ.out).object().value("changes").toArray();
    ASSERT_EQ(changes.size(), 1) << differ.out.toStdString();
    const QJsonObject change = changes[0].toObject();
    EXPECT_EQ(change.value("page").toString(), QStringLiteral("Zonas"));
    EXPECT_EQ(change.value("item").toString(), QStringLiteral("250"));
    EXPECT_TRUE(change.value("addresses").toArray().contains(2303)) << differ.out.toStdString();
}

// Model 52: a configuration file of 9215 bytes, kept before its image grew to
// reach address 9489, opens as in the editor, with zeros past its end.
TEST_F(ReportCommand, legacyModel52File_isShownAndComparedWithZerosPastItsEnd) {
    QByteArray legacy(9215, '\0');
    const QString zeros = write("legacy-zeros.bin", legacy);
    legacy[675] = 0x01; // "Particionamento"
    const QString partitioned = write("legacy-partitioned.bin", legacy);
    // 9490 bytes covers addresses 0 to 9489, the grown model 52 image.
    const QString full = write("full-zeros.bin", QByteArray(9490, '\0'));

    const VxpRun show = runVxp({"show", "--model", "52", "--firmware", "0x50", partitioned});
    EXPECT_EQ(show.exitCode, 0) << show.err.toStdString();
    EXPECT_TRUE(show.out.contains("Particionamento")) << show.out.left(400).toStdString();

    // The 9215-byte file with zeros past its end must equal the 9490-byte zero file, so this diff
    // exits 0.
    const VxpRun equal = runVxp({"diff", "--model", "52", "--firmware", "0x50", zeros, full});
    EXPECT_EQ(equal.exitCode, 0) << equal.out.toStdString() << equal.err.toStdString();

    const VxpRun differ =
        runVxp({"diff", "--model", "52", "--firmware", "0x50", full, partitioned, "--format", "json"});
    EXPECT_EQ(differ.exitCode, 1) << differ.err.toStdString();
    const QJsonArray changes = QJsonDocument::fromJson(differ.out).object().value("changes").toArray();
    ASSERT_EQ(changes.size(), 1) << differ.out.toStdString();
    EXPECT_EQ(changes[0].toObject().value("addresses").toArray(), QJsonArray{675});
}

TEST_F(ReportCommand, badInput_exitsTwoWithOneLine) {
    const QString short_ = write("short.bin", QByteArray(100, '\0'));
    const QString fits = write("fits.bin", QByteArray(9215, '\0'));
    // In order: a file of only 100 bytes; an unknown model 200; a missing second file; a diff with
    // one file; no firmware; an unknown format; a model 24-sized file for model 37, whose images
    // are 254241 bytes (show, then diff); and /dev/zero for show and names diff.
    const QStringList lines[] = {
        {"show", "--model", "24", "--firmware", "0x40", short_},
        {"show", "--model", "200", "--firmware", "0x40", fits},
        {"diff", "--model", "24", "--firmware", "0x40", fits, folder_.filePath("missing.bin")},
        {"diff", "--model", "24", "--firmware", "0x40", fits},
        {"show", "--model", "24", fits},
        {"show", "--model", "24", "--firmware", "0x40", fits, "--format", "xml"},
        {"show", "--model", "37", "--firmware", "0x10", fits},
        {"diff", "--model", "37", "--firmware", "0x10", fits, fits},
        // A device without an end is refused, not read until memory runs out.
        {"show", "--model", "24", "--firmware", "0x40", "/dev/zero"},
        {"diff", "--names", "--model", "24", "--firmware", "0x40", "/dev/zero", "/dev/zero"},
    };
    for (const QStringList& line : lines) {
        const VxpRun run = runVxp(line);
        EXPECT_EQ(run.exitCode, 2) << line.join(u' ').toStdString();
        // A refused run writes nothing to stdout, so a script cannot take partial output as a
        // result.
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(reasonLines(run.err), 1) << run.err.toStdString();
    }
}

// Stored versions: a delivered database made by vxp db init, a client with
// two configuration versions and one of another client, written here with
// bound values.
TEST_F(ReportCommand, storedVersions_areShownAndComparedByClientAndVersion) {
    const QString database = newDatabase();
    QByteArray image(9215, '\0');
    const char* client = kClientRow;
    const char* version =
        "INSERT INTO CONFIGORX (CFG_CODIGO, ORXCLIENTE_ORXCODIGO, CFG_BINDADOS) VALUES (?, ?, ?)";
    QByteArray changed = image;
    changed[675] = 0x01; // "Particionamento"
    // Client 7 gets version 11 (the zero image) and version 12 (partitioning on). Client 8 gets
    // version 13, which the refused diff below names under client 7.
    storeRows(database, {{client, {7, "Loja", "Ana", 24, 0x40}},
                         {client, {8, "Casa", "Rui", 24, 0x40}},
                         {version, {11, 7, image}},
                         {version, {12, 7, changed}},
                         {version, {13, 8, changed}}});
    // An ASSERT inside storeRows only returns from that helper, so the test checks for failures
    // here before it goes on.
    ASSERT_FALSE(HasFailure());

    // The program folder of vxp itself, with its language file.
    const VxpRun diff =
        runVxp({"diff", "--db", database, "--client", "7", "--versions", "11", "12", "--format", "json"});
    // Versions 11 and 12 differ in one byte, so the diff exits 1 with the single change
    // "Particionamento".
    EXPECT_EQ(diff.exitCode, 1) << diff.err.toStdString();
    const QJsonObject document = QJsonDocument::fromJson(diff.out).object();
    EXPECT_EQ(document.value("model").toInt(), 24);
    const QJsonArray changes = document.value("changes").toArray();
    ASSERT_EQ(changes.size(), 1) << diff.out.toStdString();
    EXPECT_EQ(changes[0].toObject().value("setting").toString(), QStringLiteral("Particionamento"));

    // With no --version given, show has to pick a version. Its output must differ from version 11,
    // which is shown explicitly next.
    const VxpRun newest = runVxp({"show", "--db", database, "--client", "7", "--format", "json"});
    EXPECT_EQ(newest.exitCode, 0) << newest.err.toStdString();
    const VxpRun oldest =
        runVxp({"show", "--db", database, "--client", "7", "--version", "11", "--format", "json"});
    EXPECT_EQ(oldest.exitCode, 0) << oldest.err.toStdString();
    EXPECT_NE(newest.out, oldest.out);

    // A version of another client, a client without versions, a client that does not exist.
    for (const QStringList& line :
         {QStringList{"diff", "--db", database, "--client", "7", "--versions", "11", "13"},
          QStringList{"show", "--db", database, "--client", "9"},
          QStringList{"show", "--db", database, "--client", "7'; DROP TABLE CONFIGORX; --"}}) {
        const VxpRun refused = runVxp(line);
        EXPECT_EQ(refused.exitCode, 2) << line.join(u' ').toStdString();
        EXPECT_EQ(reasonLines(refused.err), 1) << refused.err.toStdString();
    }
}

// Names images of model 24 (10000 bytes from the names base 2048): zone 3's
// 16-byte text at offset 16 * (3 - 1) = 32, "Sala" before, "Cozinha" after.
TEST_F(ReportCommand, namesDiff_ofFilesAndOfStoredNamesVersions_listsTheRenamedZone) {
    // Each zone name here is 16 bytes: 10000 bytes hold names from offset 0, and zone 3 spans
    // offsets 32 to 47.
    QByteArray names(10000, '\0');
    names.replace(32, 4, "Sala");
    QByteArray renamed = names;
    // Seven bytes are written over the four of "Sala". The bytes after them were zero, so the name
    // simply becomes "Cozinha".
    renamed.replace(32, 7, "Cozinha");
    const QString before = write("names-old.bin", names);
    const QString after = write("names-new.bin", renamed);
    const QString database = newDatabase();
    const char* version =
        "INSERT INTO MESSAGEORX (MSG_CODIGO, ORXCLIENTE_ORXCODIGO, MSG_BINDADOS) VALUES (?, ?, ?)";
    storeRows(
        database,
        {{kClientRow, {7, "Loja", "Ana", 24, 0x40}}, {version, {21, 7, names}}, {version, {22, 7, renamed}}});
    ASSERT_FALSE(HasFailure());

    const QStringList differing[] = {
        {"diff", "--names", "--model", "24", "--firmware", "0x40", before, after, "--format", "json"},
        {"diff", "--names", "--db", database, "--client", "7", "--versions", "21", "22", "--format", "json"},
    };
    // Two files and two stored names versions with the same contents must give the same single
    // change, item "03" over addresses 32 to 47.
    for (const QStringList& line : differing) {
        const VxpRun differ = runVxp(line);
        EXPECT_EQ(differ.exitCode, 1) << line.join(u' ').toStdString() << differ.err.toStdString();
        const QJsonArray changes = QJsonDocument::fromJson(differ.out).object().value("changes").toArray();
        ASSERT_EQ(changes.size(), 1) << differ.out.toStdString();
        const QJsonObject change = changes[0].toObject();
        EXPECT_EQ(change.keys(), (QStringList{"addresses", "item", "new", "old", "page", "setting"}));
        EXPECT_EQ(change.value("item").toString(), QStringLiteral("03"));
        EXPECT_EQ(change.value("old").toString(), QStringLiteral("Sala"));
        EXPECT_EQ(change.value("new").toString(), QStringLiteral("Cozinha"));
        EXPECT_EQ(change.value("addresses").toArray().first().toInt(), 32);
        EXPECT_EQ(change.value("addresses").toArray().last().toInt(), 47);
    }

    // A names version compared with itself exits 0.
    const VxpRun equal =
        runVxp({"diff", "--names", "--db", database, "--client", "7", "--versions", "22", "22"});
    EXPECT_EQ(equal.exitCode, 0) << equal.err.toStdString();

    // A configuration where names belong, a names version that is not there, show of names.
    const QString configuration = write("configuration.bin", QByteArray(9215, '\0'));
    for (const QStringList& line :
         {QStringList{"diff", "--names", "--model", "24", "--firmware", "0x40", before, configuration},
          QStringList{"diff", "--names", "--db", database, "--client", "7", "--versions", "21", "23"},
          QStringList{"show", "--names", "--model", "24", "--firmware", "0x40", before}}) {
        const VxpRun refused = runVxp(line);
        EXPECT_EQ(refused.exitCode, 2) << line.join(u' ').toStdString();
        EXPECT_EQ(reasonLines(refused.err), 1) << refused.err.toStdString();
    }
}

} // namespace
} // namespace vxp::cli
