#pragma once
// Every text the program shows passes through the language file,
// VXProgrammer.LNG in the program folder: section "Labels_" + language code,
// one entry per source text. A text the file does not know yet is added with
// the source text as its value, so the file collects every text the program
// shows and a translator only has to fill in values.
#include "catalog/ini_document.h"

#include <QLocale>
#include <QString>

#include <mutex>

namespace vxp::catalog {

inline constexpr char kLanguageFileName[] = "VXProgrammer.LNG";

// The source text without blanks and the punctuation ! " & ' ( ) * + , - . / :
// < = > ? [ ] | ª º (and without control characters, which would break a file
// line), accented letters folded to their base letter: "Situação" -> "Situacao".
// Also the form of a client's name inside log file names.
QString fileSafeName(const QString& source);
// A client's name as part of a file name of the program folder (exports,
// logs): fileSafeName without backslashes either, so that it can never name
// another folder.
QString clientFileName(const QString& clientName);
// The entry of a source text in the language file: "L" + fileSafeName(source).
QString languageKey(const QString& source);

class LanguageFile {
  public:
    // Reads the file now and keeps it; unknown texts are written back to it.
    LanguageFile(const QString& path, const QString& languageCode);

    // The translation of the source text. A text missing from the file reads
    // "LA(" + source + ")" (and is added to the file), an entry left blank
    // reads "ST(" + source + ")". An empty text, or one made only of left-out
    // characters, has nothing to translate and comes back unchanged. Texts
    // sharing an entry read the same whichever the program met first: an
    // entry holding the source's own words in another case or framing gives
    // the source as written, and a translation keeps the blanks around the
    // source.
    QString lookup(const QString& source);
    // lookup() without its first "&" (the keyboard-accelerator mark).
    QString displayText(const QString& source);
    // The locale of the language the texts are in, for dates, day names and
    // numbers: the one the file's [Locale] section names for the language
    // code (a section may hold the texts of a language other than its code
    // says), else languageLocale() of the code.
    QLocale locale();

  private:
    QString code_;
    QString path_;
    QString section_;
    std::mutex mutex_;
    IniDocument document_;
};

// The locale of a language code whose file names none: ENG English; any other
// code, the default ESP included, the Brazilian Portuguese of the source texts,
// which is what its section holds until someone translates it (a translated
// section names its locale in the file).
QLocale languageLocale(const QString& languageCode);

// The same through the program's own language file, opened at the first call
// with the language code of the settings file and kept for the process's life.
QString lookup(const char* utf8Source);
QString lookup(const QString& source);
QString displayText(const char* utf8Source);
QString displayText(const QString& source);
QLocale programLocale();

// Marks a literal kept in a table (a setting's caption, a choice) as a text
// the program shows through lookup() later, so that the language file's
// sync finds it like a lookup("…") call.
constexpr const char* programText(const char* utf8Source) {
    return utf8Source;
}

} // namespace vxp::catalog
