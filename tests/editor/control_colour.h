#pragma once
// The marking colours as the editor's controls and grids show them.
#include <QColor>
#include <QPalette>
#include <QWidget>

namespace vxp::editor {

inline const QColor kMarkedRed(255, 0, 0);
inline const QColor kUnmarkedBlue(8, 55, 114);

// The font colour a control was given (every text role carries it).
inline QColor controlColour(const QWidget& control) {
    return control.palette().color(QPalette::Text);
}

} // namespace vxp::editor
