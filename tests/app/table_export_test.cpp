#include "ui/table_export.h"

#include <gtest/gtest.h>

namespace vxp::app {
namespace {

// A cell a spreadsheet would run as a formula is written as text: an
// apostrophe in front, then the usual quoting. Both line-break rules share it.
TEST(HistoryCsv, cellsThatReadAsFormulas_areWrittenAsText) {
    struct Case {
        const char* cell;
        QByteArray written;
    };
    const Case cases[] = {
        {"=1+2", "'=1+2"},
        {"+55 11 5555-0000", "'+55 11 5555-0000"},
        {"-5", "'-5"},
        {"@SUM(A1:A9)", "'@SUM(A1:A9)"},
        {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        {"=a\nb", "\"'=a\nb\""},
        {"a=b", "a=b"},
        {"5-1", "5-1"},
        {" =1", " =1"},
        {"'=1", "'=1"},
        {"", ""},
    };
    for (const Case& c : cases) {
        const ui::ExportTable table{{QStringLiteral("=H")}, {{QString::fromUtf8(c.cell)}}};
        EXPECT_EQ(ui::tableCsv(table), QByteArray("\xEF\xBB\xBF'=H\r\n") + c.written + "\r\n") << c.cell;
    }
    const ui::ExportTable formula{{QStringLiteral("H")}, {{QStringLiteral("=a\nb")}}};
    EXPECT_EQ(ui::tableCsv(formula, ui::CellLineBreaks::VerticalTab), QByteArray("\xEF\xBB\xBFH\r\n\"'=a\x0B"
                                                                                 "b\"\r\n"));
}

TEST(HistoryHtml, formulaCellsAreShownAsTyped) {
    const ui::ExportTable table{{QStringLiteral("H")}, {{QStringLiteral("=1+2")}}};
    EXPECT_TRUE(ui::tableHtml(table, QStringLiteral("T")).contains("<td>=1+2</td>"));
}

} // namespace
} // namespace vxp::app
