#pragma once
// The files the operator exports a table to (history, events): where the save
// dialog starts and how the file is written.
#include "ui/message_boxes.h"

#include <QByteArray>
#include <QString>

class QWidget;

namespace vxp::ui {

// In the program folder, named after the client (fallbackName when it has no
// usable name); the name is reduced to plain characters so that it can never
// point into another folder.
QString proposedExportPath(const QString& clientName, const QString& fallbackName, const QString& extension);

// Writes the whole file or leaves what was there; the operator is told when
// it could not be written.
bool writeExportFile(QWidget* parent, const MessageBoxes& boxes, const QString& path,
                     const QByteArray& content);

} // namespace vxp::ui
