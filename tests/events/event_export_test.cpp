/*
 * Checks how eventsCsv writes one cell: output starts with a UTF-8 byte order mark and lines end
 * in CR LF; a cell holding a comma, line break or quote is quoted with its quotes doubled, and
 * each LF, CR LF or CR becomes one 0x0B byte so the row stays on one line.
 */
#include "events/event_export.h"

#include <gtest/gtest.h>

namespace vxp::events {
namespace {

TEST(EventsCsv, cell_isWrittenOnOneLineQuotedWhenNeeded) {
    struct Case {
        const char* cell;
        QByteArray written;
    };
    for (const Case& c : {Case{"plain", "plain"}, Case{"", ""}, Case{"a,b", "\"a,b\""},
                          Case{"a\nb", "\"a\x0B"
                                       "b\""},
                          Case{"a\r\nb\rc", "\"a\x0B"
                                            "b\x0B"
                                            "c\""},
                          Case{"say \"hi\"", "\"say \"\"hi\"\"\""}}) {
        const ui::ExportTable table{{QStringLiteral("H")}, {{QString::fromUtf8(c.cell)}}};
        EXPECT_EQ(eventsCsv(table), QByteArray("\xEF\xBB\xBFH\r\n") + c.written + "\r\n") << c.cell;
    }
}

} // namespace
} // namespace vxp::events
