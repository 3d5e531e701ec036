// Comma-separated text as spreadsheets write it: each record with the line it
// starts on, quoted fields holding commas, quotes and line breaks.
#include "cli/csv_records.h"

#include <gtest/gtest.h>

namespace vxp::cli {
namespace {

// One record the reader should return: the line it starts on, its fields in order, and its error
// text, compared as Latin-1 text; every case without a problem gives an empty error.
struct Expected {
    int line;
    QStringList fields;
    const char* error;
};

TEST(CsvRecords, recordsKeepTheirLineAndFields) {
    const struct {
        const char* name;
        const char* text;
        QList<Expected> records;
    } cases[] = {
        {"plain, LF", "a,b\nc,d\n", {{1, {"a", "b"}, ""}, {2, {"c", "d"}, ""}}},
        {"CR LF, no final line end", "a,b\r\nc,d", {{1, {"a", "b"}, ""}, {2, {"c", "d"}, ""}}},
        {"blank lines are no records", "a\n\n\r\nb\n", {{1, {"a"}, ""}, {4, {"b"}, ""}}},
        {"empty fields", ",x,\n", {{1, {"", "x", ""}, ""}}},
        {"byte-order mark", "\xEF\xBB\xBFid,x\n", {{1, {"id", "x"}, ""}}},
        {"quoted comma, semicolon and quote",
         "\"a, b; c\",\"say \"\"hi\"\"\"\n",
         {{1, {"a, b; c", "say \"hi\""}, ""}}},
        {"quoted line break counts lines",
         "\"one\ntwo\",x\ny\n",
         {{1, {"one\ntwo", "x"}, ""}, {3, {"y"}, ""}}},
        {"quote inside an unquoted field is text", "ab\"c\n", {{1, {"ab\"c"}, ""}}},
        {"text after a closing quote",
         "\"ab\"c,d\ne\n",
         {{1, {"ab", "d"}, "text after a closing quote"}, {2, {"e"}, ""}}},
        {"unclosed quote takes the rest",
         "a\n\"b,c\nd\n",
         {{1, {"a"}, ""}, {2, {"b,c\nd\n"}, "a quote is not closed"}}},
    };
    for (const auto& c : cases) {
        const QList<CsvRecord> records = readCsv(QString::fromUtf8(c.text));
        // Asserting the count first stops the case before the loop could index past c.records when
        // too few records come back.
        ASSERT_EQ(records.size(), c.records.size()) << c.name;
        for (qsizetype i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].line, c.records[i].line) << c.name << " #" << i;
            EXPECT_EQ(records[i].fields, c.records[i].fields) << c.name << " #" << i;
            EXPECT_EQ(records[i].error, QString::fromLatin1(c.records[i].error)) << c.name << " #" << i;
        }
    }
}

// Only fields holding a comma, a double quote or a line break are quoted, with inner quotes
// doubled; "plain" and the field with an apostrophe and semicolons stay bare, and the empty field
// leaves two commas side by side.
TEST(CsvRecords, writtenLinesReadBackAsTheFields) {
    const QStringList fields = {"plain", "a,b", "say \"hi\"", "one\ntwo", "", "x'; DROP TABLE T; --"};
    EXPECT_EQ(csvLine(fields),
              QStringLiteral("plain,\"a,b\",\"say \"\"hi\"\"\",\"one\ntwo\",,x'; DROP TABLE T; --\n"));
    const QList<CsvRecord> records = readCsv(csvLine(fields) + csvLine({"next"}));
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].fields, fields);
    EXPECT_EQ(records[1].line, 3);
}

} // namespace
} // namespace vxp::cli
