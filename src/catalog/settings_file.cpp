/*
 * Reads and writes the program's settings through IniDocument, loading the file anew on every call
 * and writing the whole document back on each write. The typed readers parse the text from one
 * readValue lookup and fall back to the caller's default when the key is absent or its text does
 * not parse. The named accessors wrap readString with their own section, key and fallback.
 */
#include "catalog/settings_file.h"

#include "catalog/ini_document.h"
#include "catalog/program_folder.h"

#include <QDir>
#include <QFileInfo>

namespace vxp::catalog {
namespace {

// Loads the whole file for a single value; nothing is kept between calls.
std::optional<QString> readValue(const QString& path, const QString& section, const QString& key) {
    IniDocument document;
    document.load(path);
    return document.value(section, key);
}

} // namespace

SettingsFile::SettingsFile() : path_(programFilePath(QString::fromLatin1(kSettingsFileName))) {}

// The folder test runs once, when the object is built: a path that does not exist yet is taken as
// the file, even if a folder of that name appears later.
SettingsFile::SettingsFile(const QString& folderOrFile)
    : path_(QFileInfo(folderOrFile).isDir()
                ? QDir(folderOrFile).filePath(QString::fromLatin1(kSettingsFileName))
                : folderOrFile) {}

QString SettingsFile::readString(const QString& section, const QString& key,
                                 const QString& defaultValue) const {
    return readValue(path_, section, key).value_or(defaultValue);
}

int SettingsFile::readInt(const QString& section, const QString& key, int defaultValue) const {
    const std::optional<QString> text = readValue(path_, section, key);
    if (!text) return defaultValue;
    bool ok = false;
    // Reads base 10 after trimming: " 42 " gives 42, while "0x2A" or "4.5" give the default.
    const int value = text->trimmed().toInt(&ok, 10);
    return ok ? value : defaultValue;
}

bool SettingsFile::readBool(const QString& section, const QString& key, bool defaultValue) const {
    const std::optional<QString> text = readValue(path_, section, key);
    if (!text) return defaultValue;
    // Trimmed and lower-cased, so " Yes " is true; "2" or "on" give the default.
    const QString word = text->trimmed().toLower();
    if (word == u"1" || word == u"true" || word == u"yes") return true;
    if (word == u"0" || word == u"false" || word == u"no") return false;
    return defaultValue;
}

// Loads the file before setting the value so that the other sections and keys are written back
// with it.
bool SettingsFile::writeString(const QString& section, const QString& key, const QString& value) const {
    IniDocument document;
    document.load(path_);
    document.setValue(section, key, value);
    return document.save(path_);
}

QString SettingsFile::languageCode() const {
    const QString code = readString(QStringLiteral("Interface"), QStringLiteral("Linguagem")).trimmed();
    // "ENGLISH" gives "ENG"; a blank or spaces-only entry gives "ESP".
    return code.isEmpty() ? QStringLiteral("ESP") : code.left(3);
}

QString SettingsFile::protectionPassPhrase() const {
    const QString phrase = readString(QStringLiteral("Seguranca"), QStringLiteral("FraseProtecao"));
    // Not trimmed, unlike the other accessors: only an empty entry falls back, and blanks around
    // the phrase stay part of it.
    return phrase.isEmpty() ? QStringLiteral("Kp7Zr3yUwLd") : phrase;
}

QString SettingsFile::defaultAccountPassword() const {
    const QString password =
        readString(QStringLiteral("Seguranca"), QStringLiteral("SenhaContaPadrao")).trimmed();
    return password.isEmpty() ? QStringLiteral("305142") : password;
}

QString SettingsFile::makerMonitoringServer() const {
    return readString(QStringLiteral("Comunicacao"), QStringLiteral("ServidorMonitoramento")).trimmed();
}

} // namespace vxp::catalog
