#pragma once
// The settings pages of the editor, made by their identity (the large panel's
// "PGM" is a grid of its own).
// The frame builds the pages it needs typed access to (zones, passwords, the
// communicator's pages, comments) itself.
#include "editor/core/page_registry.h"
#include "editor/page_kit/configuration_page.h"

namespace vxp::editor {

// A new page; nullptr for the pages the frame builds itself.
ConfigurationPage* createConfigurationPage(EditorPageId id, WorkingCopy& copy, const WorkingCopy& reference);

} // namespace vxp::editor
