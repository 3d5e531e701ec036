/*
 * Scans the program's sources for texts passed to the translation calls and checks that the
 * shipped language file has a non-blank entry for each. It also checks that no key stands twice in
 * one section when case is ignored. Before a key is computed with languageKey, literals are read
 * roughly as the compiler does: escapes are unescaped and adjacent literals joined.
 */
#include "catalog/ini_document.h"
#include "catalog/language.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

namespace vxp::catalog {
namespace {

// The text of a C++ string literal's body.
QString unescaped(const QString& literal) {
    QString text;
    // Only \n, \t and \r become control characters; any other escaped character, such as a quote
    // or backslash, stands for itself.
    for (qsizetype i = 0; i < literal.size(); ++i) {
        QChar c = literal[i];
        if (c == u'\\' && i + 1 < literal.size()) {
            c = literal[++i];
            if (c == u'n')
                c = u'\n';
            else if (c == u't')
                c = u'\t';
            else if (c == u'r')
                c = u'\r';
        }
        text.append(c);
    }
    return text;
}

// Adjacent literals are one text, as the compiler reads them.
QString joined(const QString& adjacentLiterals) {
    // Matches one double-quoted literal, allowing escaped characters but no raw newline; capture 1
    // is the body between the quotes.
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)")re"));
    QString text;
    for (const QRegularExpressionMatch& m : literal.globalMatch(adjacentLiterals))
        text += unescaped(m.captured(1));
    return text;
}

// A lookup of a literal text, of one split into adjacent literals, or of one
// of two chosen by a condition (lookup(c ? "a" : "b")); the same pattern as
// scripts/lng-sync.
QStringList textsShownBySources() {
    static const QString text = QStringLiteral(R"re("(?:[^"\\\n]|\\.)*"(?:\s*"(?:[^"\\\n]|\\.)*")*)re");
    // The lookbehind stops longer names ending in these words from matching. Groups 1 and 2 are
    // the two branches of a condition and group 3 a plain text, so lookup(on ? "Sim" : "Não")
    // yields both texts.
    static const QRegularExpression call(
        QStringLiteral(
            R"re((?<!\w)(?:lookup|displayText|programText)\(\s*(?:[^"();?]+\?\s*(%1)\s*:\s*(%1)|(%1))\s*\))re")
            .arg(text));
    QStringList texts;
    // VXP_SOURCE_DIR is a compile-time path, so the scan reads the source tree the test was built
    // from.
    QDirIterator files(QStringLiteral(VXP_SOURCE_DIR "/src"), {"*.cpp", "*.h"}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QString source = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch& m : call.globalMatch(source))
            for (int group = 1; group <= 3; ++group)
                if (m.hasCaptured(group) && !m.captured(group).isEmpty())
                    texts.append(joined(m.captured(group)));
    }
    return texts;
}

TEST(LanguageFileComplete, everyTextOfTheSources_hasAnEntryInTheShippedFile) {
    IniDocument shipped;
    shipped.load(QStringLiteral(VXP_SOURCE_DIR "/resources/") + QString::fromLatin1(kLanguageFileName));
    ASSERT_EQ(shipped.fileState(), IniDocument::FileState::Read);

    const QStringList texts = textsShownBySources();
    ASSERT_FALSE(texts.isEmpty());
    QStringList missing;
    for (const QString& text : texts) {
        const QString key = languageKey(text);
        // A text left with nothing after stripping, such as " - ", has the bare key L and needs no
        // entry.
        if (key == u"L") continue; // nothing to translate
        const std::optional<QString> value = shipped.value(QStringLiteral("Labels_ESP"), key);
        // A key present with a blank value fails too; each report line is key=text, so it tells
        // what to add.
        if (!value || value->trimmed().isEmpty()) missing.append(key + u'=' + text);
    }
    // A text used in many places would otherwise be reported once per use.
    missing.removeDuplicates();
    EXPECT_TRUE(missing.isEmpty())
        << "missing or blank in resources/VXProgrammer.LNG (run scripts/lng-sync):\n"
        << missing.join(u'\n').toStdString();
}

// The file is read without regard to case, so two entries whose keys differ
// only in case are one: the later hides the earlier from the translator.
TEST(LanguageFileComplete, everyKeyOfTheShippedFile_standsOnceInItsSection) {
    QFile file(QStringLiteral(VXP_SOURCE_DIR "/resources/") + QString::fromLatin1(kLanguageFileName));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString section;
    QString multiLineEnd;
    QSet<QString> seen;
    QStringList repeated;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QString text = line.trimmed();
        // Lines inside a <<<marker block are value lines, not keys, and are skipped until the
        // closing marker line.
        if (!multiLineEnd.isEmpty()) {
            if (text == multiLineEnd) multiLineEnd.clear();
            continue;
        }
        if (text.startsWith(u'[')) {
            section = text;
            continue;
        }
        const qsizetype equals = text.indexOf(u'=');
        // Comments and lines with no key before the = are skipped.
        if (text.startsWith(u';') || equals <= 0) continue;
        const QString value = text.mid(equals + 1).trimmed();
        if (value.startsWith(QStringLiteral("<<<"))) multiLineEnd = value.mid(3);
        // The section header plus the lower-cased key, so repeats count per section and without
        // regard to case; LNao and LNAO in one section collide.
        const QString entry = section + text.left(equals).trimmed().toLower();
        if (seen.contains(entry)) repeated << text;
        seen.insert(entry);
    }
    EXPECT_TRUE(repeated.isEmpty()) << repeated.join(u'\n').toStdString();
}

} // namespace
} // namespace vxp::catalog
