/*
 * Stores the marking switch, then repaints the marking colours at once.
 */
#include "editor/page_kit/configuration_page.h"

namespace vxp::editor {

void ConfigurationPage::setMarking(bool on) {
    marking_ = on;
    loadColours();
}

} // namespace vxp::editor
