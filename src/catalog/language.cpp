#include "catalog/language.h"

#include "catalog/program_folder.h"
#include "catalog/settings_file.h"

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

QString withoutFirstAmpersand(QString text) {
    const qsizetype at = text.indexOf(u'&');
    if (at >= 0) text.remove(at, 1);
    return text;
}

LanguageFile& programLanguageFile() {
    static LanguageFile file(programFilePath(QString::fromLatin1(kLanguageFileName)),
                             SettingsFile().languageCode());
    return file;
}

} // namespace

QString fileSafeName(const QString& source) {
    QString name;
    name.reserve(source.size());
    for (QChar ch : source) {
        if (!isLeftOut(ch.unicode())) name.append(QChar(folded(ch.unicode())));
    }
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
    return *value;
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
    return programLanguageFile().lookup(QString::fromUtf8(utf8Source));
}

QString lookup(const QString& source) {
    return programLanguageFile().lookup(source);
}

QString displayText(const char* utf8Source) {
    return programLanguageFile().displayText(QString::fromUtf8(utf8Source));
}

QString displayText(const QString& source) {
    return programLanguageFile().displayText(source);
}

QLocale programLocale() {
    return programLanguageFile().locale();
}

} // namespace vxp::catalog
