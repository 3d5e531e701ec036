#pragma once
// The settings of one editor page in words, read from a working copy through
// the page's own descriptor tables and grid models.
#include "editor/core/page_registry.h"
#include "editor/report/report_entry.h"
#include "editor/users/users_settings.h"

#include <vector>

namespace vxp::editor {

// Appends the entries of the page, in the order the page shows them. The
// copy is taken by value: some pages tidy what they load. The large panel's
// users, read from the copy once, serve both pages that list them ("Senhas",
// "PGM de usuário"); other models have none.
void appendPageEntries(EditorPageId page, WorkingCopy copy, const UsersSettings& users,
                       std::vector<ReportEntry>& entries);

} // namespace vxp::editor
