#pragma once
// An INI file (UTF-8, sections of key=value lines, names without regard to
// case) held in memory. Reading is lenient, so a damaged file still yields what
// can be read; writing back refuses a file that was not read faithfully, so the
// program never replaces a file it did not understand with its own fragment.
#include <QString>

#include <memory>
#include <optional>

namespace vxp::catalog {

class IniDocument {
  public:
    enum class FileState {
        Missing, // no file: writing creates it
        Read,    // read completely
        Damaged, // unreadable, too large, not UTF-8 text, or with lines the parser skips
    };

    IniDocument();
    ~IniDocument();
    IniDocument(const IniDocument&) = delete;
    IniDocument& operator=(const IniDocument&) = delete;

    // Replaces what the document holds with the file's entries.
    void load(const QString& path);
    FileState fileState() const { return state_; }

    // Nothing when the entry is absent; an entry written "key=" reads empty.
    std::optional<QString> value(const QString& section, const QString& key) const;
    void setValue(const QString& section, const QString& key, const QString& value);

    // Replaces the file in one step (a crash leaves the old or the new file).
    // False when the write failed or the loaded file was damaged.
    bool save(const QString& path) const;

  private:
    struct Entries;
    std::unique_ptr<Entries> entries_;
    FileState state_ = FileState::Missing;
};

} // namespace vxp::catalog
