/*
 * Tests the text protection of stored texts. RC4 is checked against fixed vectors and SHA-1 is
 * checked through QCryptographicHash. protect and unprotect are checked too: they turn text into
 * Base64 of RC4 output under a key taken from a pass phrase. The expected stored forms were
 * computed outside the code base, so they pin the exact format that existing databases hold. The
 * last test shows that the default pass phrase is read from the settings file in the program
 * folder.
 */
#include "catalog/rc4.h"
#include "catalog/settings_file.h"
#include "catalog/text_protection.h"

#include "scoped_program_folder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vxp::catalog {
namespace {

// The same phrase that SettingsFile gives when the file sets none.
const QString kBuiltInPhrase = QStringLiteral("Kp7Zr3yUwLd");

TEST(Rc4, publishedVectors_matchTheKeystream) {
    struct Case {
        QByteArray key;
        QByteArray plain;
        int offset; // bytes of keystream skipped before the expected ones
        const char* cipherHex;
    };
    const Case cases[] = {
        // RFC 6229: keystream (plain text of zeros) at offsets 0 and 16.
        {QByteArray::fromHex("0102030405"), QByteArray(32, '\0'), 0, "b2396305f03dc027ccc3524a0a1118a8"},
        {QByteArray::fromHex("0102030405"), QByteArray(32, '\0'), 16, "6982944f18fc82d589c403a47a0d0919"},
        {QByteArray::fromHex("0102030405060708090a0b0c0d0e0f10"), QByteArray(16, '\0'), 0,
         "9ac7cc9a609d1ef7b2932899cde41b97"},
        {"Key", "Plaintext", 0, "bbf316e8d940af0ad3"},
        {"Wiki", "pedia", 0, "1021bf0420"},
        {"Secret", "Attack at dawn", 0, "4543cb48deea40ac797757fb1333"},
    };
    for (const Case& c : cases) {
        // The cipher is compared from the case's offset, so a longer keystream run can check a
        // later slice. Encrypting the cipher again with the same key must give the plain text
        // back.
        const QByteArray cipher = rc4(c.key, c.plain);
        const QByteArray expected = QByteArray::fromHex(c.cipherHex);
        EXPECT_EQ(cipher.mid(c.offset, expected.size()).toHex(), expected.toHex())
            << c.key.toHex().constData();
        EXPECT_EQ(rc4(c.key, cipher), c.plain);
    }
}

TEST(Rc4, emptyKey_yieldsNothingRatherThanTheData) {
    // With an empty key the result is empty, so the data never comes back unencrypted.
    EXPECT_TRUE(rc4({}, "secret").isEmpty());
}

TEST(Sha1, abc_matchesThePublishedDigest) {
    EXPECT_EQ(QCryptographicHash::hash("abc", QCryptographicHash::Sha1).toHex(),
              "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST(TextProtection, knownTexts_giveTheStoredFormOfExistingDatabases) {
    // Computed independently (SHA-1, RC4 and Base64 outside this code base).
    EXPECT_EQ(protect("305142", kBuiltInPhrase), "7HkZTOoC");
    // Text is encoded as one byte per character before encryption: the four characters give 4
    // bytes, and so 8 Base64 characters with two padding signs.
    EXPECT_EQ(protect("Ação", kBuiltInPhrase), "nq7PEg==");
    // unprotect trims surrounding blanks and newlines before decoding.
    EXPECT_EQ(unprotect(" 7HkZTOoC\n", kBuiltInPhrase), "305142");
}

TEST(TextProtection, roundTrip_givesTheTextBack) {
    const QString texts[] = {
        QString(), "305142", "Senha çãé ÁÔÜ ºª €", "  blanks kept  ", QString(300, u'x'),
    };
    for (const QString& text : texts) {
        const QString stored = protect(text, kBuiltInPhrase);
        EXPECT_EQ(unprotect(stored, kBuiltInPhrase), text) << text.toStdString();
        // A different phrase must not give the text back. Empty text is compared against "x"
        // instead, since empty text can come back empty whatever the phrase.
        EXPECT_NE(unprotect(stored, "outra frase"), text.isEmpty() ? "x" : text);
    }
}

TEST(TextProtection, storedTextThatIsNotBase64_unprotectsToEmpty) {
    // Foreign characters, a misplaced padding sign, an inner blank and non-Latin text must all
    // give empty text, not partial output.
    const QString garbage[] = {"não é base64", "%%%%", "AB=C", "7HkZ TOoC", "ÿÿÿÿ"};
    for (const QString& g : garbage)
        EXPECT_EQ(unprotect(g, kBuiltInPhrase), "") << g.toStdString();
}

TEST(TextProtection, passPhrase_comesFromTheSettingsFile) {
    QTemporaryDir home;
    ScopedProgramFolder scoped(home.path());
    // The fresh folder has no settings file, so the built-in phrase applies and gives the known
    // stored form.
    EXPECT_EQ(protect("305142"), "7HkZTOoC");

    // Writes the settings file in the scoped folder; the calls after it must use the new phrase.
    ASSERT_TRUE(SettingsFile().writeString("Seguranca", "FraseProtecao", "Outra frase"));
    EXPECT_EQ(protect("305142"), protect("305142", "Outra frase"));
    EXPECT_EQ(unprotect(protect("305142")), "305142");
}

} // namespace
} // namespace vxp::catalog
