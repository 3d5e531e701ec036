#pragma once
// The large panel's model code and the images its tests open.
#include "catalog/model_catalog.h"
#include "editor/core/working_copy.h"

#include <QByteArray>

namespace vxp::editor {

inline constexpr catalog::ModelCode kLargePanel = 37;
inline constexpr int kLargeImageSize = 254241;

inline WorkingCopy openedLargePanel(const QByteArray& image) {
    WorkingCopy copy(kLargePanel, 0);
    copy.extractFrom(image);
    return copy;
}

} // namespace vxp::editor
