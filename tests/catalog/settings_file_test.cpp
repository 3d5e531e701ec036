/*
 * Tests SettingsFile, which reads and writes the program's INI file, against a file in a fresh
 * temporary folder for each test. The fixture writes raw bytes, reads them back and builds a
 * SettingsFile on the folder. That lets each test control the exact file contents and check that a
 * refused write leaves them untouched. Reads are typed and take a default from the caller. A
 * change made to the file between calls is seen by the next read.
 */
#include "catalog/settings_file.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vxp::catalog {
namespace {

class SettingsFileTest : public ::testing::Test {
  protected:
    QString iniPath() const { return QDir(folder_.path()).filePath(QString::fromLatin1(kSettingsFileName)); }
    void writeIni(const QByteArray& bytes) const {
        QFile file(iniPath());
        // A failed ASSERT here returns only from the helper, but it still marks the test as
        // failed.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray iniBytes() const {
        QFile file(iniPath());
        // A missing or unreadable file reads as empty bytes.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray{};
    }
    SettingsFile settings() const { return SettingsFile(folder_.path()); }

    QTemporaryDir folder_;
};

TEST_F(SettingsFileTest, typedReads_parseValuesOrGiveTheDefault) {
    // The keys cover boolean spellings, a padded number, a number with trailing letters and empty
    // values. "^M" is stored as literal text.
    writeIni("[Comunicacao]\n"
             "Log=1\nCloudDEV=False\nA=YES\nB=no\nC=true\nD=0\nE=maybe\nF=\n"
             "Timeout19=45000\nSpaced =  42 \nBad=12abc\nEmpty=\n"
             "[MODEM]\nDIALCMD=ATDP^M\nV32FORCECMD=\n");
    const SettingsFile s = settings();
    const QString c = QStringLiteral("Comunicacao");

    struct BoolCase {
        const char* key;
        bool defaultValue;
        bool expected;
    };
    // True/yes/1 and false/no/0 are accepted in any case. Anything else, including an empty value
    // or a missing key, gives the default. Key lookup ignores case, so "log" finds Log.
    const BoolCase bools[] = {
        {"Log", false, true}, {"CloudDEV", true, false}, {"A", false, true},   {"B", true, false},
        {"C", false, true},   {"D", true, false},        {"E", true, true},    {"E", false, false},
        {"F", true, true},    {"Missing", true, true},   {"log", false, true},
    };
    for (const BoolCase& b : bools)
        EXPECT_EQ(s.readBool(c, QString::fromLatin1(b.key), b.defaultValue), b.expected) << b.key;

    struct IntCase {
        const char* key;
        int expected;
    };
    // Blanks around the key and the value are trimmed, so Spaced gives 42. A value that is only
    // partly numeric, such as 12abc, gives the default.
    const IntCase ints[] = {
        {"Timeout19", 45000}, {"Spaced", 42}, {"Bad", -1}, {"Empty", -1}, {"Missing", -1}};
    for (const IntCase& i : ints)
        EXPECT_EQ(s.readInt(c, QString::fromLatin1(i.key), -1), i.expected) << i.key;

    // Section and key names match in any case. A key that is present with an empty value gives the
    // empty string rather than the default, unlike readBool and readInt.
    EXPECT_EQ(s.readString("modem", "dialcmd", "ATDT^M"), "ATDP^M");
    EXPECT_EQ(s.readString("MODEM", "V32FORCECMD", "x"), "");
    EXPECT_EQ(s.readString("MODEM", "RESETCMD", "ATZ^M"), "ATZ^M");
}

TEST_F(SettingsFileTest, languageCodeAndPassPhrase_comeFromTheFileOrDefaults) {
    struct Case {
        const char* ini;
        const char* languageCode;
        const char* passPhrase;
    };
    // With no file, the language code and pass phrase come from built-in defaults. A longer
    // language name is cut to three characters, so ENGLISH gives ENG, while a short code such as
    // pt is kept as written. Empty values count as missing.
    const Case cases[] = {
        {nullptr, "ESP", "Kp7Zr3yUwLd"},
        {"[Interface]\nLinguagem=ENGLISH\n[Seguranca]\nFraseProtecao=Outra frase\n", "ENG", "Outra frase"},
        {"[Interface]\nLinguagem=pt\n", "pt", "Kp7Zr3yUwLd"},
        {"[Interface]\nLinguagem=\n[Seguranca]\nFraseProtecao=\n", "ESP", "Kp7Zr3yUwLd"},
    };
    for (const Case& c : cases) {
        // Each case starts with no file, so values from an earlier case cannot leak in.
        QFile::remove(iniPath());
        if (c.ini) writeIni(c.ini);
        EXPECT_EQ(settings().languageCode(), QString::fromUtf8(c.languageCode)) << c.ini;
        EXPECT_EQ(settings().protectionPassPhrase(), QString::fromUtf8(c.passPhrase)) << c.ini;
    }
}

TEST_F(SettingsFileTest, damagedFile_readsDefaultsAndIsNeverRewritten) {
    // Binary noise, all zeros, and broken section and key syntax.
    const QByteArray damaged[] = {
        QByteArrayLiteral("\xff\xfe\x00\x01[\x80\x81\x00garbage=\xc3"),
        QByteArrayLiteral("\x00\x00\x00\x00"),
        QByteArray("=\n[\n]]]\n===\n[Interface\nLinguagem\n"),
    };
    for (const QByteArray& bytes : damaged) {
        writeIni(bytes);
        const SettingsFile s = settings();
        EXPECT_EQ(s.languageCode(), "ESP");
        EXPECT_EQ(s.readInt("MODEM", "CommandTimeOut", 3000), 3000);
        EXPECT_FALSE(s.readBool("Comunicacao", "Log", false));
        // A write to a file that did not parse is refused, and the next check shows the bytes stay
        // exactly as written.
        EXPECT_FALSE(s.writeString("Atualizacao", "Data", "2024-01-01"));
        EXPECT_EQ(iniBytes(), bytes);
    }
}

TEST_F(SettingsFileTest, unreadablePath_readsDefaultsWithoutCrashing) {
    // A folder with the settings file's name takes the place where the file would be, so the path
    // can't be opened as a file.
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QString::fromLatin1(kSettingsFileName)));
    const SettingsFile s = settings();
    EXPECT_EQ(s.languageCode(), "ESP");
    EXPECT_EQ(s.readInt("SERIAL", "Taxa", 9600), 9600);
    EXPECT_FALSE(s.writeString("Atualizacao", "Data", "x"));
}

TEST_F(SettingsFileTest, writeString_keepsOtherEntriesAndIsSeenAtTheNextRead) {
    const SettingsFile s = settings();
    // With no file present, the write creates it.
    ASSERT_TRUE(s.writeString("BD", "Server", "servidor"));
    EXPECT_EQ(s.readString("BD", "Server"), "servidor");

    // Comments, accented text and other sections must survive the rewrite. An existing key is
    // replaced in place, a new section is added at the end, and the read back through UTF-8 must
    // match.
    writeIni("; comentário\n[BD]\nServer=servidor\nAlias=Câmara\n[Interface]\nLinguagem=ESP\n");
    ASSERT_TRUE(s.writeString("BD", "Alias", "São Paulo"));
    ASSERT_TRUE(s.writeString("Atualizacao", "Data", "01/02/2024"));
    EXPECT_EQ(QString::fromUtf8(iniBytes()).split(u'\n', Qt::SkipEmptyParts),
              QStringList({"; comentário", "[BD]", "Server=servidor", "Alias=São Paulo", "[Interface]",
                           "Linguagem=ESP", "[Atualizacao]", "Data=01/02/2024"}));

    writeIni("[Interface]\nLinguagem=ENG\n"); // edited while the program runs
    EXPECT_EQ(s.languageCode(), "ENG");
}

TEST_F(SettingsFileTest, folderOrFilePath_nameTheSameFile) {
    // A folder gets the settings file name appended, while the path of another .ini file is used
    // as given.
    EXPECT_EQ(SettingsFile(folder_.path()).path(), iniPath());
    const QString other = QDir(folder_.path()).filePath("other.ini");
    EXPECT_EQ(SettingsFile(other).path(), other);
}

} // namespace
} // namespace vxp::catalog
