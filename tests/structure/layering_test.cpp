// The sources keep their layering; and the check itself finds each kind of
// wrong include in a small tree of its own.
#include "layering_rules.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>

namespace vxp::structure {
namespace {

namespace fs = std::filesystem;

// Read once from the Qt widgets folder given by VXP_QT_WIDGETS_DIR and shared by every test.
const std::set<std::string>& widgetHeaders() {
    static const std::set<std::string> headers = widgetHeadersIn(VXP_QT_WIDGETS_DIR);
    return headers;
}

// One "file:line: reason" line per violation, streamed after a failed expectation.
std::string listed(const std::vector<Violation>& violations) {
    std::string text;
    for (const Violation& v : violations)
        text += v.file + ":" + std::to_string(v.line) + ": " + v.what + "\n";
    return text;
}

TEST(Layering, theSourcesKeepTheirLayers) {
    // Guards against an empty or wrong widget folder, which would otherwise let every widget
    // include pass unnoticed.
    ASSERT_TRUE(widgetHeaders().contains("QWidget"));
    const std::vector<Violation> violations =
        layeringViolations(fs::path(VXP_SOURCE_DIR) / "src", widgetHeaders());
    EXPECT_TRUE(violations.empty()) << listed(violations);
}

struct IncludeCase {
    const char* file;
    const char* include;
    bool refused;
};

void write(const fs::path& root, const std::string& file, const std::string& line) {
    fs::create_directories((root / file).parent_path());
    std::ofstream(root / file) << "#pragma once\n" << line << "\n";
}

class LayeringCheck : public testing::TestWithParam<IncludeCase> {};

TEST_P(LayeringCheck, refusesTheWrongIncludesOnly) {
    const IncludeCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const fs::path root(dir.path().toStdString());
    // A few lawful files for the case to include: two that use widgets (one
    // by an include, one by naming a widget class), one that does not.
    write(root, "editor/zones/zones_page.h", "#include <QCheckBox>");
    write(root, "ui/record_grid.h", "class QTableWidget;");
    write(root, "ui/table_export.h", "#include <QString>");
    // Each case runs in its own temporary tree; the three helpers break no rule on their own, so
    // any violation comes from the case's line.
    write(root, c.file, c.include);
    const std::vector<Violation> violations = layeringViolations(root, widgetHeaders());
    // Only whether some violation was found is compared, not which rule produced it.
    EXPECT_EQ(!violations.empty(), c.refused) << c.file << " " << c.include << "\n" << listed(violations);
}

// Examples: event_rows.h may include ui by area, yet including record_grid.h is refused because
// record_grid.h uses a widget through its forward declaration and event_rows.h must stay logic.
// zones.h including zones_page.h is allowed by editorRefusal because both are in the same folder,
// but is refused by the logic rule. fleet may not include ui at all, so table_export.h is refused
// there by area, and newarea is refused because it has no row in the table.
INSTANTIATE_TEST_SUITE_P(
    Includes, LayeringCheck,
    testing::Values(
        IncludeCase{"link/frames.h", "#include <QWidget>", true},
        IncludeCase{"link/frames.h", "#include <QtWidgets/QLabel>", true},
        IncludeCase{"link/frames.h", "#include <QTimer>", false},
        IncludeCase{"link/frames.h", "#include \"db/clients.h\"", true},
        IncludeCase{"db/clients.h", "#include \"link/frames.h\"", false},
        IncludeCase{"ui/message_boxes.h", "#include \"app/login/login_dialog.h\"", true},
        IncludeCase{"app/clients/client_list_dialog.h", "#include <QDialog>", false},
        IncludeCase{"editor/core/working_copy.h", "#include \"editor/zones/zones.h\"", true},
        IncludeCase{"editor/zones/zones.h", "#include <QCheckBox>", true},
        IncludeCase{"editor/zones/zones.h", "#include \"editor/zones/zones_page.h\"", true},
        IncludeCase{"editor/zones/zones_page.h", "#include <QCheckBox>", false},
        IncludeCase{"editor/pgm19/pgm19_page.h", "#include \"editor/zones/zones.h\"", false},
        IncludeCase{"editor/pgm19/pgm19_page.h", "#include \"editor/zones/zones_page.h\"", true},
        IncludeCase{"editor/pgm19/pgm19_page.h", "#include \"editor/frame/programming_frame.h\"", true},
        IncludeCase{"editor/frame/programming_frame.h", "#include \"editor/zones/zones_page.h\"", false},
        IncludeCase{"editor/report/page_entries.h", "#include \"editor/zones/zones_table_model.h\"", false},
        IncludeCase{"editor/report/page_entries.h", "#include <QTableView>", true},
        IncludeCase{"editor/zones/zones.h", "#include \"editor/report/report_entry.h\"", true},
        IncludeCase{"events/event_rows.h", "#include <QTableWidget>", true},
        IncludeCase{"events/event_rows.h", "class QTableWidget;", true},
        IncludeCase{"events/event_rows.h", "#include \"ui/record_grid.h\"", true},
        IncludeCase{"events/event_rows.h", "#include \"ui/table_export.h\"", false},
        IncludeCase{"events/events_frame.h", "#include <QTableWidget>", false},
        IncludeCase{"fleet/fleet_backup_run.h", "#include <QProgressBar>", true},
        IncludeCase{"fleet/fleet_backup_run.h", "#include \"cli/cli_operator.h\"", true},
        IncludeCase{"fleet/fleet_backup_run.h", "#include \"ui/table_export.h\"", true},
        IncludeCase{"cli/fleet_command.h", "#include \"fleet/fleet_backup_run.h\"", false},
        IncludeCase{"shell/fleet_window.h", "#include \"fleet/fleet_backup_run.h\"", false},
        IncludeCase{"newarea/thing.h", "#include <QString>", true}));

} // namespace
} // namespace vxp::structure
