/*
 * Loads the panel memory image from a file and writes it back to one. Each function returns a
 * message text on failure and nullopt on success.
 */
#include "memory_file.h"

#include <QFile>
#include <QSaveFile>

namespace vxp::sim {

std::optional<QString> loadMemoryFile(PanelMemory& memory, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
    // Read one byte past the limit: enough to tell an oversized file without
    // loading all of it.
    const QByteArray image = file.read(static_cast<qint64>(PanelMemory::kSize) + 1);
    // A read error is reported apart from an oversized image.
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
    // A refusal by load is reported as the file being larger than the memory.
    if (!memory.load(image))
        return QStringLiteral("%1 is larger than the panel memory (%2 bytes)")
            .arg(path)
            .arg(PanelMemory::kSize);
    return std::nullopt;
}

std::optional<QString> saveMemoryFile(const PanelMemory& memory, const QString& path) {
    // QSaveFile replaces the target only on commit, and the short-circuit skips commit after a
    // failed open or short write, so the old file stays.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(memory.bytes()) != memory.bytes().size() ||
        !file.commit())
        return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    return std::nullopt;
}

} // namespace vxp::sim
