/*
 * Builds the suggested path for an exported table and writes its bytes through QSaveFile, so the
 * existing file is replaced only when the whole write commits. Any failure becomes a critical
 * message box naming the path.
 */
#include "ui/export_file.h"

#include "catalog/language.h"
#include "catalog/program_folder.h"

#include <QSaveFile>

namespace vxp::ui {

QString proposedExportPath(const QString& clientName, const QString& fallbackName, const QString& extension) {
    QString name = catalog::clientFileName(clientName);
    if (name.isEmpty()) name = fallbackName;
    return catalog::programFilePath(name + u'.' + extension);
}

bool writeExportFile(QWidget* parent, const MessageBoxes& boxes, const QString& path,
                     const QByteArray& content) {
    QSaveFile file(path);
    // The chain stops at the first failing step: a short write never commits, and the uncommitted
    // temporary file is dropped.
    const bool written =
        file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.commit();
    if (!written)
        boxes.tell(parent, catalog::lookup("Erro"),
                   catalog::lookup("Não foi possível gravar o arquivo") + u' ' + path, MessageIcon::Critical);
    return written;
}

} // namespace vxp::ui
