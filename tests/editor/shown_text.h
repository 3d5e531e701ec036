#pragma once
// Expected texts: every "[source]" of the text replaced by what the language
// file shows for that source, so that tables stay readable. A source the file
// does not know yet shows differently the first time only, so each is looked
// up once beforehand: build the expected text before the text under test.
#include "catalog/language.h"

#include <QRegularExpression>
#include <QString>

namespace vxp::editor {

inline QString shownText(const char* expected) {
    static const QRegularExpression source(QStringLiteral(R"(\[([^\]]*)\])"));
    QString text = QString::fromUtf8(expected);
    for (QRegularExpressionMatch m = source.match(text); m.hasMatch();) {
        catalog::lookup(m.captured(1));
        const QString shown = catalog::lookup(m.captured(1));
        text.replace(m.capturedStart(), m.capturedLength(), shown);
        m = source.match(text, m.capturedStart() + shown.size());
    }
    return text;
}

} // namespace vxp::editor
