/*
 * Implements the result label and builds its texts from translated phrases, writing paths with the
 * platform's separators.
 */
#include "ui/result_line.h"

#include "catalog/language.h"

#include <QDir>

namespace vxp::ui {

ResultLine::ResultLine(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("resultLine"));
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setWordWrap(true);
    hide();
}

void ResultLine::report(const QString& text) {
    setText(text);
    // Shown only while there is text, so clearResult both blanks the line and hides it.
    setVisible(!text.isEmpty());
}

QString removedText(const char* what, const QString& name) {
    return catalog::lookup(what) + QStringLiteral(": ") + name;
}

QString exportedText(const char* what, int rows, const QString& path) {
    return catalog::lookup(what) +
           catalog::lookup(": %1 linhas em %2").arg(rows).arg(QDir::toNativeSeparators(path));
}

QString exportedText(const char* what, const QString& path) {
    return catalog::lookup(what) + QStringLiteral(": ") + QDir::toNativeSeparators(path);
}

} // namespace vxp::ui
