#pragma once
// The program's settings, VXProgrammer.INI in the program folder. The file is
// read anew for every value, so an edit made while the program runs counts at
// the next read. A missing, unreadable or damaged file reads as all defaults.
#include <QString>

namespace vxp::catalog {

inline constexpr char kSettingsFileName[] = "VXProgrammer.INI";

class SettingsFile {
  public:
    // The settings file of the program folder.
    SettingsFile();
    // An existing folder means the settings file within it; anything else is
    // taken as the file itself.
    explicit SettingsFile(const QString& folderOrFile);

    const QString& path() const { return path_; }

    // An entry written "key=" reads as empty text, not as the default.
    QString readString(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    // Decimal; anything that is not a whole number gives the default.
    int readInt(const QString& section, const QString& key, int defaultValue) const;
    // 1/0, true/false, yes/no without regard to case; anything else gives the default.
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;
    // False when the file could not be written, or when it could not be read
    // faithfully and rewriting it would lose what it holds.
    bool writeString(const QString& section, const QString& key, const QString& value) const;

    // Interface/Linguagem, its first three characters; "ESP" when missing or blank.
    QString languageCode() const;
    // Seguranca/FraseProtecao: the pass phrase of stored secrets. The built-in
    // phrase when missing or blank, so databases written before the key existed
    // still open.
    QString protectionPassPhrase() const;
    // Seguranca/SenhaContaPadrao: the remote password given to a client that
    // is created for an account without one; "305142" when missing or blank.
    QString defaultAccountPassword() const;
    // Comunicacao/ServidorMonitoramento: the maker's monitoring server as a
    // dotted IPv4 address, trimmed; empty when unset (the default).
    QString makerMonitoringServer() const;

  private:
    QString path_;
};

} // namespace vxp::catalog
