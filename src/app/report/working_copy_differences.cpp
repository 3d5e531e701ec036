#include "app/report/working_copy_differences.h"

namespace vxp::app {

std::vector<editor::Difference> workingCopyDifferences(const editor::WorkingCopy& stored,
                                                       const editor::WorkingCopy& current) {
    const QByteArray before = stored.rebuildImage();
    const QByteArray after = current.rebuildImage();
    const catalog::ModelCode model = current.model();
    if (stored.model() != model || editor::imageRefusal(model, before.size()) ||
        editor::imageRefusal(model, after.size()))
        return {};
    // The language file shows a text it lacks with a mark the first time it
    // is looked up only: the settings are read once before the two images
    // are compared, so that both sides show every text alike.
    editor::settingEntries(after, model, current.firmware());
    return editor::configurationDifferences(before, after, model, current.firmware());
}

} // namespace vxp::app
