#include "catalog/ini_document.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

// Only the byte (UTF-8) flavour is used; the wide flavour would need a
// conversion library the platform does not ship with the header.
#define SI_NO_CONVERSION
#include <SimpleIni.h>

#include <string>

namespace vxp::catalog {
namespace {

// Settings and language files are a few hundred kilobytes at most; anything far
// larger is not one of them and is not worth holding in memory.
constexpr qint64 kLargestFile = 16 * 1024 * 1024;

void configure(CSimpleIniA& ini) {
    ini.SetUnicode(true);
    ini.SetMultiKey(false);
    // Texts with line breaks or outer blanks survive a round trip as
    // <<<END_OF_TEXT blocks instead of breaking the file's line structure.
    ini.SetMultiLine(true);
    ini.SetSpaces(false);
}

// True when every line is one the parser takes: blank, comment, section,
// key=value, or part of a <<<TAG multi-line value. The parser skips any other
// line silently, and writing the document back would drop it.
bool everyLineParses(const QString& text) {
    QString multiLineTag;
    for (QStringView line : QStringView(text).split(u'\n')) {
        const QStringView trimmed = line.trimmed();
        if (!multiLineTag.isEmpty()) {
            if (trimmed.compare(multiLineTag, Qt::CaseInsensitive) == 0) multiLineTag.clear();
            continue;
        }
        if (trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'#')) continue;
        if (trimmed.startsWith(u'[')) {
            if (!trimmed.contains(u']')) return false;
            continue;
        }
        const qsizetype equals = trimmed.indexOf(u'=');
        if (equals <= 0) return false;
        const QStringView value = trimmed.mid(equals + 1).trimmed();
        if (value.startsWith(u"<<<")) multiLineTag = value.mid(3).toString();
    }
    return true;
}

} // namespace

struct IniDocument::Entries {
    CSimpleIniA ini;
};

IniDocument::IniDocument() : entries_(std::make_unique<Entries>()) {
    configure(entries_->ini);
}

IniDocument::~IniDocument() = default;

void IniDocument::load(const QString& path) {
    entries_ = std::make_unique<Entries>();
    configure(entries_->ini);

    const QFileInfo info(path);
    if (!info.exists()) {
        state_ = FileState::Missing;
        return;
    }
    QFile file(path);
    if (!info.isFile() || info.size() > kLargestFile || !file.open(QIODevice::ReadOnly)) {
        state_ = FileState::Damaged;
        return;
    }
    const QByteArray bytes = file.read(kLargestFile + 1);
    if (bytes.size() > kLargestFile) {
        state_ = FileState::Damaged;
        return;
    }

    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(bytes);
    const bool faithful = !decoder.hasError() && !bytes.contains('\0') && everyLineParses(text);
    // A NUL would end the parse early; drop it and read on.
    text.remove(QChar(u'\0'));
    const QByteArray utf8 = text.toUtf8();
    const SI_Error rc = entries_->ini.LoadData(utf8.constData(), static_cast<size_t>(utf8.size()));
    state_ = faithful && rc >= 0 ? FileState::Read : FileState::Damaged;
}

std::optional<QString> IniDocument::value(const QString& section, const QString& key) const {
    const QByteArray s = section.toUtf8();
    const QByteArray k = key.toUtf8();
    const char* v = entries_->ini.GetValue(s.constData(), k.constData(), nullptr);
    if (!v) return std::nullopt;
    return QString::fromUtf8(v);
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& value) {
    const QByteArray s = section.toUtf8();
    const QByteArray k = key.toUtf8();
    const QByteArray v = value.toUtf8();
    entries_->ini.SetValue(s.constData(), k.constData(), v.constData());
}

bool IniDocument::save(const QString& path) const {
    if (state_ == FileState::Damaged) return false;
    std::string text;
    if (entries_->ini.Save(text) < 0) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const auto size = static_cast<qint64>(text.size());
    if (file.write(text.data(), size) != size) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace vxp::catalog
