#pragma once
// The marking colours as a control shows them.
#include <QColor>
#include <QPalette>
#include <QWidget>

namespace vxp::editor {

inline const QColor kMarkedRed(255, 0, 0);
inline const QColor kUnmarkedBlue(8, 55, 114);

inline QColor controlColour(const QWidget& control) {
    return control.palette().color(QPalette::WindowText);
}

} // namespace vxp::editor
