/*
 * Tests how source texts become keys and how LanguageFile reads the language file. It covers
 * translations per language section, marked fallbacks for unknown or blank entries, texts sharing
 * one key, and new texts written back. It also covers damaged or missing files and the locale
 * chosen per language code. Each fixture test writes a fresh file into its own temporary folder; a
 * few copy the shipped file from the source tree instead.
 */
#include "catalog/language.h"
#include "catalog/settings_file.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vxp::catalog {
namespace {

// A key is L plus the text with blanks, control characters and the listed punctuation removed and
// Portuguese accents folded to plain letters. Characters outside those sets, such as È, ñ or a
// backslash, stay. fileSafeName must give the same string without the L.
TEST(LanguageKey, sourceTexts_giveKeysWithoutPunctuationAndAccents) {
    struct Case {
        const char* source;
        const char* key;
    };
    const Case cases[] = {
        {"Situação", "LSituacao"},
        {"&Conectar", "LConectar"},
        {"a !\"&'()*+,-./:<=>?[]|ªºb", "Lab"},
        {"1ª zona, 2º andar", "L1zona2andar"},
        {"ÀÁÂÃàáâãÇçÉÊéêÍÏíïÓÔÕÖóôõöÚÜúü", "LAAAAaaaaCcEEeeIIiiOOOOooooUUuu"},
        {"Èè_#;%ñ{}\\@", "LÈè_#;%ñ{}\\@"},
        {"Linha 1\nLinha\t2\r", "LLinha1Linha2"},
    };
    for (const Case& c : cases) {
        const QString source = QString::fromUtf8(c.source);
        EXPECT_EQ(languageKey(source), QString::fromUtf8(c.key)) << c.source;
        EXPECT_EQ(fileSafeName(source), QString::fromUtf8(c.key).mid(1)) << c.source;
    }
}

class LanguageFileTest : public ::testing::Test {
  protected:
    QString lngPath() const { return QDir(folder_.path()).filePath(QString::fromLatin1(kLanguageFileName)); }
    void writeLng(const QByteArray& bytes) const {
        QFile file(lngPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray lngBytes() const {
        QFile file(lngPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray{};
    }

    QTemporaryDir folder_;
};

// A found entry gives its translation, while an empty entry gives the source wrapped in ST(), and
// displayText also drops the & marker. An empty text, or one reducing to the bare key, comes back
// unchanged.
TEST_F(LanguageFileTest, entries_giveTranslationOrMarkedSource) {
    writeLng("[Labels_ESP]\nLSituacao=Estado\nLVazio=\nLConectar=&Ligar\n[Labels_ENG]\nLSituacao=Status\n");
    LanguageFile file(lngPath(), QStringLiteral("ESP"));
    struct Case {
        const char* source;
        const char* lookup;
        const char* display;
    };
    const Case cases[] = {
        {"Situação", "Estado", "Estado"},
        {"Vazio", "ST(Vazio)", "ST(Vazio)"},
        {"&Conectar", "&Ligar", "Ligar"},
        {"", "", ""},
        {" - ", " - ", " - "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(file.lookup(QString::fromUtf8(c.source)), QString::fromUtf8(c.lookup)) << c.source;
        EXPECT_EQ(file.displayText(QString::fromUtf8(c.source)), QString::fromUtf8(c.display)) << c.source;
    }
}

// Texts that differ only in case, blanks or punctuation share one entry.
TEST_F(LanguageFileTest, textsSharingAnEntry_readAsWrittenOrTranslatedWithTheirBlanks) {
    writeLng("[Labels_ESP]\nLModelo=Modelo\nLNAO=NÃO\nLCancelar=&Cancelar\nLUsuarios=&Usuários\n"
             "LConexao=<<<FIM\n Conexão \nFIM\nLVersao=Versão\nLSituacao=Estado\nLDia=Día\n"
             "LZona=Zonas\nLZonas=Zona\nLSim=Sim!\nLFim=-\n"
             "[Labels_ENG]\nLModelo=Model\nLNAO=NO\nLConexao=<<<FIM\n Connection \nFIM\n");
    struct Case {
        const char* code;
        const char* source;
        const char* shown;
    };
    // Examples: " Situação " reads " Estado ", keeping its outer blanks, while "Situação:" reads
    // plain "Estado". "Sim" reads as written even though its entry is "Sim!". For ENG, "Conexão"
    // takes the multi-line value with its blanks.
    const Case cases[] = {
        {"ESP", " Modelo  ", " Modelo  "},
        {"ESP", "Modelo", "Modelo"},
        {"ESP", "Modelo:", "Modelo:"},
        {"ESP", "Não", "Não"},
        {"ESP", "NÃO", "NÃO"},
        {"ESP", "Cancelar", "Cancelar"},
        {"ESP", "&Cancelar", "&Cancelar"},
        {"ESP", "Usuário(s)", "Usuário(s)"},
        {"ESP", "Conexão", "Conexão"},
        {"ESP", " Conexão ", " Conexão "},
        {"ESP", "Versão: ", "Versão: "},
        {"ESP", " Situação ", " Estado "},
        {"ESP", "Situação:", "Estado"},
        {"ESP", "Dia", "Día"},
        {"ESP", "Zona", "Zonas"},
        {"ESP", "Zonas", "Zona"},
        {"ESP", "Sim", "Sim"},
        {"ESP", "Fim", "-"},
        {"ENG", "Não", "NO"},
        {"ENG", "NÃO", "NO"},
        {"ENG", " Modelo  ", " Model  "},
        {"ENG", "Modelo", "Model"},
        {"ENG", " Conexão ", " Connection "},
        {"ENG", "Conexão", " Connection "},
    };
    // Each text in a fresh file, then all in one file in both orders: the
    // order the program meets them in makes no difference.
    for (const Case& c : cases) {
        // A fresh LanguageFile per case, so no earlier lookup can colour the result.
        LanguageFile file(lngPath(), QString::fromLatin1(c.code));
        EXPECT_EQ(file.lookup(QString::fromUtf8(c.source)), QString::fromUtf8(c.shown)) << c.code << c.source;
    }
    // Then one ESP and one ENG file each see all their cases, once forwards and once backwards;
    // both orders must give the same answers.
    for (const bool reversed : {false, true}) {
        LanguageFile esp(lngPath(), QStringLiteral("ESP"));
        LanguageFile eng(lngPath(), QStringLiteral("ENG"));
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const Case& c = cases[reversed ? std::size(cases) - 1 - i : i];
            LanguageFile& file = QLatin1StringView(c.code) == QLatin1StringView("ESP") ? esp : eng;
            EXPECT_EQ(file.lookup(QString::fromUtf8(c.source)), QString::fromUtf8(c.shown))
                << c.code << c.source << (reversed ? " backwards" : " forwards");
        }
    }
}

// The first lookup of an unknown text is marked LA(...). After "Modelo" is looked up, " Modelo  "
// reads as written, just as it does after rereading from disk.
TEST_F(LanguageFileTest, textNewToTheFile_doesNotChangeHowItsSiblingsRead) {
    writeLng("[Labels_ESP]\nLSituacao=Estado\n");
    LanguageFile file(lngPath(), QStringLiteral("ESP"));
    EXPECT_EQ(file.lookup(" Modelo  "), "LA( Modelo  )");
    EXPECT_EQ(file.lookup("Modelo"), "Modelo");
    EXPECT_EQ(file.lookup(" Modelo  "), " Modelo  ");

    LanguageFile reread(lngPath(), QStringLiteral("ESP"));
    EXPECT_EQ(reread.lookup("Modelo"), "Modelo");
    EXPECT_EQ(reread.lookup(" Modelo  "), " Modelo  ");
}

// The marker appears only on the first lookup. The new entry LNovaopcao is appended after the
// existing ones, with the leading comment kept; blank lines are skipped when comparing.
TEST_F(LanguageFileTest, unknownText_readsLaOnceAndIsWrittenBack) {
    writeLng("; textos\n\n[Labels_ESP]\nLSituacao=Estado\n");
    LanguageFile file(lngPath(), QStringLiteral("ESP"));
    EXPECT_EQ(file.lookup("Nova opção"), "LA(Nova opção)");
    EXPECT_EQ(file.lookup("Nova opção"), "Nova opção");
    const QStringList lines = QString::fromUtf8(lngBytes()).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines, QStringList({"; textos", "[Labels_ESP]", "LSituacao=Estado", "LNovaopcao=Nova opção"}));
    EXPECT_EQ(LanguageFile(lngPath(), QStringLiteral("ESP")).lookup("Nova opção"), "Nova opção");
}

// With no file, the looked-up texts, a multi-line one included, end up in a new file and read back
// unmarked.
TEST_F(LanguageFileTest, missingFile_isCreatedWithTheTextsLookedUp) {
    LanguageFile file(lngPath(), QStringLiteral("ESP"));
    EXPECT_EQ(file.lookup("&Conectar"), "LA(&Conectar)");
    EXPECT_EQ(file.lookup("Linha 1\nLinha 2"), "LA(Linha 1\nLinha 2)");

    LanguageFile reread(lngPath(), QStringLiteral("ESP"));
    EXPECT_EQ(reread.lookup("&Conectar"), "&Conectar");
    EXPECT_EQ(reread.lookup("Linha 1\nLinha 2"), "Linha 1\nLinha 2");
}

// The cases are stray non-text bytes, NUL bytes, and a line without an = sign. The known entry
// still translates, but unknown texts stay marked on every lookup and the bytes on disk stay as
// they were.
TEST_F(LanguageFileTest, damagedFile_givesLaAndIsLeftUntouched) {
    const QByteArray damaged[] = {
        QByteArrayLiteral("[Labels_ESP]\nLSituacao=Estado\n\xff\xfe\x80\n"),
        QByteArrayLiteral("[Labels_ESP]\nLSituacao=Estado\n\0\0\0"),
        QByteArray("[Labels_ESP]\nLSituacao=Estado\nlinha sem igual\n"),
    };
    for (const QByteArray& bytes : damaged) {
        writeLng(bytes);
        LanguageFile file(lngPath(), QStringLiteral("ESP"));
        EXPECT_EQ(file.lookup("Situação"), "Estado");
        EXPECT_EQ(file.lookup("Conectar"), "LA(Conectar)");
        EXPECT_EQ(file.lookup("Conectar"), "LA(Conectar)");
        EXPECT_EQ(lngBytes(), bytes);
    }
}

// A folder at the file's path leaves every lookup marked, and displayText still drops the &.
TEST_F(LanguageFileTest, folderInPlaceOfFile_givesLaWithoutCrashing) {
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QString::fromLatin1(kLanguageFileName)));
    LanguageFile file(lngPath(), QStringLiteral("ESP"));
    EXPECT_EQ(file.lookup("Conectar"), "LA(Conectar)");
    EXPECT_EQ(file.displayText("&Conectar"), "LA(Conectar)");
}

// A settings value of ENGLISH leads to the ENG section.
TEST_F(LanguageFileTest, languageCodeOfTheSettingsFile_selectsTheSection) {
    QFile ini(QDir(folder_.path()).filePath(QString::fromLatin1(kSettingsFileName)));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Interface]\nLinguagem=ENGLISH\n");
    ini.close();
    writeLng("[Labels_ESP]\nLSituacao=Situação\n[Labels_ENG]\nLSituacao=Status\n");

    LanguageFile file(lngPath(), SettingsFile(folder_.path()).languageCode());
    EXPECT_EQ(file.lookup("Situação"), "Status");
}

// Monday, 4 March 2024: its day name tells the locale's language.
QString mondayName(const QLocale& locale) {
    // The dddd format gives the full day name in the locale's language.
    return locale.toString(QDate(2024, 3, 4), QStringLiteral("dddd"));
}

// Without a [Locale] entry for the code, ENG in any case gives English and any other code
// Portuguese. A [Locale] entry names the locale outright, even against its code, and an empty
// entry falls back to Portuguese.
TEST_F(LanguageFileTest, locale_isTheOneTheFileNamesForTheCodeElseEnglishOrTheSourcePortuguese) {
    struct Case {
        const char* file;
        const char* code;
        const char* monday;
    };
    const Case cases[] = {
        {"[Labels_ESP]\nLSituacao=Situação\n", "ESP", "segunda-feira"},
        {"[Labels_ESP]\nLSituacao=Situação\n", "POR", "segunda-feira"},
        {"[Labels_ESP]\nLSituacao=Situação\n", "ENG", "Monday"},
        {"[Labels_ESP]\nLSituacao=Situação\n", "eng", "Monday"},
        {"[Labels_ESP]\nLSituacao=Situação\n", "XYZ", "segunda-feira"},
        {"[Locale]\nESP=es_ES\n[Labels_ESP]\nLSituacao=Situación\n", "ESP", "lunes"},
        {"[Locale]\nESP=es_ES\nENG=pt_BR\n", "ENG", "segunda-feira"},
        {"[Locale]\nESP=\n", "ESP", "segunda-feira"},
    };
    for (const Case& c : cases) {
        writeLng(c.file);
        LanguageFile file(lngPath(), QString::fromLatin1(c.code));
        EXPECT_EQ(mondayName(file.locale()), QString::fromUtf8(c.monday)) << c.file << " / " << c.code;
    }
}

// With the shipped file and ENG set, day names and numbers follow English, so 1234567.5 with two
// decimals reads 1,234,567.50.
TEST_F(LanguageFileTest, languageOfTheSettingsFile_givesTheDayNamesAndNumbers) {
    QFile ini(QDir(folder_.path()).filePath(QString::fromLatin1(kSettingsFileName)));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Interface]\nLinguagem=ENG\n");
    ini.close();
    ASSERT_TRUE(QFile::copy(
        QStringLiteral(VXP_SOURCE_DIR "/resources/") + QString::fromLatin1(kLanguageFileName), lngPath()));

    const QLocale locale = LanguageFile(lngPath(), SettingsFile(folder_.path()).languageCode()).locale();
    EXPECT_EQ(mondayName(locale), QStringLiteral("Monday"));
    EXPECT_EQ(locale.toString(1234567.5, 'f', 2), QStringLiteral("1,234,567.50"));
}

// The shipped file's ESP code reads with Portuguese day names and dot-grouped, comma-decimal
// numbers.
TEST(ShippedLanguageFile, defaultLanguage_readsInBrazilianPortuguese) {
    LanguageFile shipped(QStringLiteral(VXP_SOURCE_DIR "/resources/") +
                             QString::fromLatin1(kLanguageFileName),
                         QStringLiteral("ESP"));
    EXPECT_EQ(mondayName(shipped.locale()), QStringLiteral("segunda-feira"));
    EXPECT_EQ(shipped.locale().toString(1234567.5, 'f', 2), QStringLiteral("1.234.567,50"));
}

TEST_F(LanguageFileTest, shippedFile_textsSharingAnEntry_readAsWritten) {
    // Works on a copy, since lookups of unknown texts write to the file.
    ASSERT_TRUE(QFile::copy(
        QStringLiteral(VXP_SOURCE_DIR "/resources/") + QString::fromLatin1(kLanguageFileName), lngPath()));
    LanguageFile shipped(lngPath(), QStringLiteral("ESP"));
    // Pairs sharing a key, such as Não and NÃO or Configuração and Con&figuração, must each read
    // back exactly as written.
    for (const char* source : {"Não", "NÃO", "Sim", "SIM", " Modelo  ", "Modelo", "Cancelar", "&Cancelar",
                               "Usuário(s)", "N/A", " Configuração ", "Configuração", "Con&figuração"})
        EXPECT_EQ(shipped.lookup(QString::fromUtf8(source)), QString::fromUtf8(source)) << source;
}

} // namespace
} // namespace vxp::catalog
