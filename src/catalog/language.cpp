#include "catalog/language.h"

#include "catalog/program_folder.h"
#include "catalog/program_language_file.h"
#include "catalog/settings_file.h"

#include <memory>
#include <string_view>

namespace vxp::catalog {
namespace {

constexpr std::u16string_view kLeftOut = u" !\"&'()*+,-./:<=>?[]|ªº";

struct Folding {
    std::u16string_view accented;
    char16_t base;
};
constexpr Folding kFoldings[] = {
    {u"ÀÁÂÃ", u'A'}, {u"àáâã", u'a'}, {u"Ç", u'C'},    {u"ç", u'c'},    {u"ÉÊ", u'E'}, {u"éê", u'e'},
    {u"ÍÏ", u'I'},   {u"íï", u'i'},   {u"ÓÔÕÖ", u'O'}, {u"óôõö", u'o'}, {u"ÚÜ", u'U'}, {u"úü", u'u'},
};

bool isLeftOut(char16_t c) {
    // Letters and digits, most of every text, are never left out.
    if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) return false;
    // Control characters would break the line structure of the file.
    return c < 0x20 || c == 0x7F || kLeftOut.find(c) != std::u16string_view::npos;
}

char16_t folded(char16_t c) {
    if (c < u'À') return c; // no accented letter below it
    for (const Folding& f : kFoldings)
        if (f.accented.find(c) != std::u16string_view::npos) return f.base;
    return c;
}

// The letters and digits of a text as written, accents and all: what is left
// when the blanks and punctuation that frame or join its words are taken out.
QString lettersOf(const QString& text) {
    QString letters;
    letters.reserve(text.size());
    for (QChar ch : text) {
        if (!isLeftOut(ch.unicode())) letters.append(ch);
    }
    return letters;
}

// The next letter or digit of text from at on, case-folded with its accent
// kept, and at moved past it; 0, never a letter, once only blanks and
// punctuation are left.
char32_t nextFoldedLetter(QStringView text, qsizetype& at) {
    while (at < text.size()) {
        char32_t c = text[at++].unicode();
        if (isLeftOut(char16_t(c))) continue;
        if (QChar::isHighSurrogate(c) && at < text.size() && text[at].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), text[at++].unicode());
        return QChar::toCaseFolded(c);
    }
    return 0;
}

// Texts that differ only in case, blanks and punctuation ("Não" and "NÃO",
// " Modelo  " and "Modelo", "Usuário(s)" and "&Usuários") share one entry.
// An entry whose value is such a sibling of the source was collected from
// whichever of them the program met first; it translates nothing, and the
// source reads as it is written. Every found text passes here, so both are
// read in place.
bool spellsTheSameWords(QStringView value, QStringView source) {
    qsizetype inValue = 0;
    qsizetype inSource = 0;
    for (;;) {
        const char32_t letter = nextFoldedLetter(value, inValue);
        if (letter != nextFoldedLetter(source, inSource)) return false;
        if (letter == 0) return true;
    }
}

// The blanks around a caption are layout ("  Modelo  " beside a frame): a
// translation keeps them on each side where it brings none of its own.
QString framedLike(const QString& source, QString value) {
    qsizetype leading = 0;
    while (leading < source.size() && source[leading] == u' ')
        ++leading;
    qsizetype trailing = 0;
    while (trailing < source.size() - leading && source[source.size() - 1 - trailing] == u' ')
        ++trailing;
    if (!value.startsWith(u' ')) value.prepend(QString(leading, u' '));
    if (!value.endsWith(u' ')) value.append(QString(trailing, u' '));
    return value;
}

QString withoutFirstAmpersand(QString text) {
    const qsizetype at = text.indexOf(u'&');
    if (at >= 0) text.remove(at, 1);
    return text;
}

struct ProgramLanguage {
    std::mutex mutex;
    std::shared_ptr<LanguageFile> file;
};

ProgramLanguage& programLanguage() {
    static ProgramLanguage language;
    return language;
}

// Shared with the caller, so that a lookup on another thread keeps the file
// it started with while the file is closed.
std::shared_ptr<LanguageFile> programLanguageFile() {
    ProgramLanguage& language = programLanguage();
    const std::lock_guard lock(language.mutex);
    if (!language.file)
        language.file = std::make_shared<LanguageFile>(
            programFilePath(QString::fromLatin1(kLanguageFileName)), SettingsFile().languageCode());
    return language.file;
}

} // namespace

QString fileSafeName(const QString& source) {
    QString name = lettersOf(source);
    for (QChar& ch : name)
        ch = QChar(folded(ch.unicode()));
    return name;
}

QString clientFileName(const QString& clientName) {
    QString name = fileSafeName(clientName);
    name.remove(u'\\');
    return name;
}

QString languageKey(const QString& source) {
    return u'L' + fileSafeName(source);
}

QLocale languageLocale(const QString& languageCode) {
    if (languageCode.compare(u"ENG", Qt::CaseInsensitive) == 0)
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return QLocale(QLocale::Portuguese, QLocale::Brazil);
}

LanguageFile::LanguageFile(const QString& path, const QString& languageCode)
    : code_(languageCode), path_(path), section_(QStringLiteral("Labels_") + languageCode) {
    document_.load(path_);
}

QString LanguageFile::lookup(const QString& source) {
    const QString name = fileSafeName(source);
    if (name.isEmpty()) return source;
    const QString key = u'L' + name;

    const std::lock_guard lock(mutex_);
    const std::optional<QString> value = document_.value(section_, key);
    if (!value) {
        // A damaged file is left as it is: collecting texts is not worth
        // replacing a file the program could not read in full.
        if (document_.fileState() != IniDocument::FileState::Damaged) {
            document_.setValue(section_, key, source);
            document_.save(path_);
        }
        return QStringLiteral("LA(") + source + u')';
    }
    if (value->isEmpty()) return QStringLiteral("ST(") + source + u')';
    if (spellsTheSameWords(*value, source)) return source;
    return framedLike(source, *value);
}

QString LanguageFile::displayText(const QString& source) {
    return withoutFirstAmpersand(lookup(source));
}

QLocale LanguageFile::locale() {
    const std::lock_guard lock(mutex_);
    const std::optional<QString> name = document_.value(QStringLiteral("Locale"), code_);
    if (!name || name->trimmed().isEmpty()) return languageLocale(code_);
    return QLocale(name->trimmed());
}

QString lookup(const char* utf8Source) {
    return programLanguageFile()->lookup(QString::fromUtf8(utf8Source));
}

QString lookup(const QString& source) {
    return programLanguageFile()->lookup(source);
}

QString displayText(const char* utf8Source) {
    return programLanguageFile()->displayText(QString::fromUtf8(utf8Source));
}

QString displayText(const QString& source) {
    return programLanguageFile()->displayText(source);
}

QLocale programLocale() {
    return programLanguageFile()->locale();
}

void closeProgramLanguageFile() {
    ProgramLanguage& language = programLanguage();
    const std::lock_guard lock(language.mutex);
    language.file.reset();
}

} // namespace vxp::catalog
