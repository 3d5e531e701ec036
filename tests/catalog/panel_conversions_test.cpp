/*
 * Tests conversions between the program's values and the panel's byte forms. These cover packed
 * decimal digits whose zero nibble travels as 0xA, firmware bytes shown as text, hex text read as
 * int, hour and minute pairs made into QTime, and fixed-width text fields. Fields are written
 * either in the panel's character table or as raw bytes. Most tests are case tables run in a loop.
 * The last test drives the readers and writers with every length up to 40 and every byte value, so
 * a sanitizer build reports any access outside the buffer.
 */
#include "catalog/panel_conversions.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace vxp::catalog {
namespace {

// Builds a QByteArray from int literals, one byte each, keeping the low 8 bits, so cases can list
// codes above 0x7F and embedded zeros directly.
QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

TEST(PanelDigits, zeroNibbles_convertBothWays) {
    struct Case {
        std::uint8_t plain;
        std::uint8_t panel;
    };
    // A zero nibble becomes 0xA on the panel side and comes back as zero: 0x05 travels as 0xA5,
    // 0x60 as 0x6A and 0x00 as 0xAA. Nibbles 1-9 pass unchanged, as 0x12 and 0x99 show.
    const Case cases[] = {{0x00, 0xAA}, {0x05, 0xA5}, {0x60, 0x6A}, {0x90, 0x9A}, {0x12, 0x12}, {0x99, 0x99}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(digitToPanel(c.plain), c.panel);
        EXPECT_EQ(digitFromPanel(c.panel), c.plain);
    }
}

TEST(PanelDigits, everyDigitPair_roundTrips) {
    for (int tens = 0; tens <= 9; ++tens)
        for (int units = 0; units <= 9; ++units) {
            // Tens go in the high nibble and units in the low one. For example, tens 4 and units 0
            // give 0x40, which travels as 0x4A and must come back as 0x40.
            const auto packed = static_cast<std::uint8_t>(tens << 4 | units);
            EXPECT_EQ(digitFromPanel(digitToPanel(packed)), packed) << tens << units;
        }
}

TEST(PanelDigits, nibbleText_readsOnlyPanelDigits) {
    struct Case {
        std::uint8_t nibble;
        const char* text;
    };
    // Only 0xA and 1-9 name a digit, with 0xA reading as "0". The values 0x0 and 0xB-0xF read
    // empty. 0xFA also reads empty, so the input is not cut down to its low nibble.
    const Case cases[] = {{0xA, "0"}, {0x1, "1"}, {0x9, "9"}, {0x0, ""}, {0xB, ""}, {0xF, ""}, {0xFA, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(panelDigitText(c.nibble), QString::fromUtf8(c.text)) << int(c.nibble);
}

TEST(FirmwareText, highHexDotLowDecimal_paddedWithTrailingZero) {
    struct Case {
        FirmwareByte firmware;
        const char* text;
    };
    // The high nibble prints as one hex digit and the low nibble as a decimal number. A single
    // digit gets a trailing zero: 0x1B gives 1 and 11, so "1.11"; 0x15 gives "1.50"; 0xFF gives
    // "F.15".
    const Case cases[] = {{0x15, "1.50"}, {0x1B, "1.11"}, {0x23, "2.30"}, {0x50, "5.00"},
                          {0x0A, "0.10"}, {0x00, "0.00"}, {0xFF, "F.15"}};
    for (const Case& c : cases)
        EXPECT_EQ(firmwareText(c.firmware), QString::fromUtf8(c.text)) << int(c.firmware);
}

TEST(HexTextToInt, trimmedHex_readsValueAndRefusesTheRest) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // Blank text counts as 0 once trimmed. The value must fit a signed int, so "007FFFFFFF" gives
    // INT_MAX while "80000000" is refused. A 0x prefix, a sign, an inner blank and a non-hex digit
    // are refused too.
    const Case cases[] = {
        {"", 0},          {"   ", 0}, {" 1A ", 0x1A}, {"ff", 0xFF}, {"007FFFFFFF", INT_MAX},
        {"80000000", {}}, {"G1", {}}, {"0x10", {}},   {"-1", {}},   {"1 2", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hexTextToInt(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(TimeFromHourMinute, invalidPair_givesOneSecondPastMidnight) {
    struct Case {
        int hour;
        int minute;
        QTime time;
    };
    // A valid pair gets one second added, so 13:45 becomes 13:45:01. Any pair out of range, such
    // as hour 24, minute 60 or a negative hour, falls back to 00:00:01 rather than an invalid
    // QTime.
    const Case cases[] = {{13, 45, QTime(13, 45, 1)}, {0, 0, QTime(0, 0, 1)},   {23, 59, QTime(23, 59, 1)},
                          {24, 0, QTime(0, 0, 1)},    {12, 60, QTime(0, 0, 1)}, {-1, 5, QTime(0, 0, 1)}};
    for (const Case& c : cases)
        EXPECT_EQ(timeFromHourMinute(c.hour, c.minute), c.time) << c.hour << ':' << c.minute;
}

TEST(PanelField, text_isWrittenZeroFilledInPanelCharacters) {
    struct Case {
        const char* text;
        std::size_t width;
        QByteArray field;
    };
    // A field is always width bytes. Text is mapped through the panel table, cut to width-1
    // characters so the last byte stays zero, and then zero filled. Latin-1 characters outside the
    // table, such as ñ, keep their byte, and € is written as 0x80. Characters with no code, such
    // as 中 or an emoji, become one '?' each. Width 1 leaves only the terminator, and width 0 gives
    // an empty array.
    const Case cases[] = {
        {"Ação Ônibus", 16,
         bytes({0x41, 0x8A, 0x7F, 0x6F, 0x20, 0x93, 0x6E, 0x69, 0x62, 0x75, 0x73, 0, 0, 0, 0, 0})},
        {"ABCDEFGHIJKLMNOPQRST", 16, QByteArray("ABCDEFGHIJKLMNO") + '\0'},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 24, QByteArray("ABCDEFGHIJKLMNOPQRSTUVW") + '\0'},
        {"~ñ€中", 16, bytes({0x7E, 0xF1, 0x80, '?', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
        {"😀x", 4, bytes({'?', 'x', 0, 0})},
        {"abc", 1, bytes({0})},
        {"abc", 0, QByteArray()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textToPanelField(QString::fromUtf8(c.text), c.width), c.field) << c.text;
}

TEST(PanelField, bytes_areReadSkippingNonCharactersWithoutStopping) {
    struct Case {
        QByteArray field;
        const char* text;
    };
    // Reading maps codes back through the table. It skips bytes that are not characters, such as
    // zero, 0x1F, 0xA8 and 0xFF, and goes on past them. Other bytes outside the table read as
    // Latin-1, for example 0xA2 as ¢. A full 16-byte field gives its first 14 characters, while a
    // full 24-byte field gives all 24.
    const Case cases[] = {
        {bytes({0x41, 0x8A, 0x7F, 0x6F, 0x20, 0x93, 0x6E, 0x69, 0x62, 0x75, 0x73, 0, 0, 0, 0, 0}),
         "Ação Ônibus"},
        {bytes({'A', 0, 'B', 0x1F, 'C', 0xA8, 'D', 0xFF, 'E', 0x7F}), "ABCDEã"},
        {QByteArray("ABCDEFGHIJKLMNOP"), "ABCDEFGHIJKLMN"},
        {QByteArray("ABCDEFGHIJKLMNOPQRSTUVWX"), "ABCDEFGHIJKLMNOPQRSTUVWX"},
        {bytes({0x7E, 0xA2, 0xA7, 0x20}), "â¢§ "},
        {QByteArray(), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(panelFieldToText(byteView(c.field)), QString::fromUtf8(c.text)) << c.text;
}

TEST(PanelField, everyTableCharacter_roundTripsThroughItsCode) {
    struct Case {
        const char* character;
        std::uint8_t code;
    };
    // Every accented letter and superscript of the table is listed. Each one is written into a
    // kLongPanelField-sized field, its first byte must be the listed code, and reading the field
    // must give the character back.
    const Case cases[] = {
        {"â", 0x7E}, {"ã", 0x7F}, {"á", 0x80}, {"à", 0x81}, {"ê", 0x82}, {"é", 0x83},
        {"í", 0x84}, {"ô", 0x85}, {"ó", 0x86}, {"õ", 0x87}, {"ú", 0x88}, {"ü", 0x89},
        {"ç", 0x8A}, {"Á", 0x8B}, {"À", 0x8C}, {"Ã", 0x8D}, {"Â", 0x8E}, {"É", 0x8F},
        {"Ê", 0x90}, {"Í", 0x91}, {"Ó", 0x92}, {"Ô", 0x93}, {"Õ", 0x94}, {"Ú", 0x95},
        {"Ü", 0x96}, {"Ç", 0x97}, {"°", 0x9E}, {"¹", 0x9F}, {"²", 0xA0}, {"³", 0xA1},
    };
    for (const Case& c : cases) {
        const QString character = QString::fromUtf8(c.character);
        const QByteArray field = textToPanelField(character, kLongPanelField);
        EXPECT_EQ(static_cast<std::uint8_t>(field.at(0)), c.code) << c.character;
        EXPECT_EQ(panelFieldToText(byteView(field)), character) << c.character;
    }
}

TEST(TextBytes, text_isCopiedZeroFilledAndReadToFirstZero) {
    struct Case {
        const char* text;
        std::size_t length;
        QByteArray field;
        const char* readBack;
    };
    // Raw byte fields do not use the panel table: é is written as 0xE9 and € as 0x80. Text longer
    // than the length is cut with no terminator kept, as "abcdef" at 4 gives "abcd". Reading stops
    // at the first zero.
    const Case cases[] = {
        {"abc", 5, bytes({'a', 'b', 'c', 0, 0}), "abc"},
        {"abcdef", 4, QByteArray("abcd"), "abcd"},
        {"é€", 3, bytes({0xE9, 0x80, 0}), "é€"},
        {"", 2, bytes({0, 0}), ""},
        {"abc", 0, QByteArray(), ""},
    };
    for (const Case& c : cases) {
        const QByteArray field = textToBytes(QString::fromUtf8(c.text), c.length);
        EXPECT_EQ(field, c.field) << c.text;
        EXPECT_EQ(bytesToText(byteView(field)), QString::fromUtf8(c.readBack)) << c.text;
    }
}

TEST(TextBytes, textAfterFirstZero_isIgnored) {
    EXPECT_EQ(bytesToText(byteView(bytes({'a', 'b', 0, 'c', 'd'}))), QStringLiteral("ab"));
}

// Exactly sized heap buffers, so the sanitizer build catches any step outside.
TEST(PanelField, anyBytesAnyLength_staysInsideTheBuffer) {
    // Five repeats give 60 characters, more than any buffer tried, so every write has to truncate.
    const QString longText = QString::fromUtf8("Ação Ônibus ").repeated(5);
    for (std::size_t length = 0; length <= 40; ++length)
        for (int fill = 0; fill < 256; ++fill) {
            std::vector<std::uint8_t> field(length);
            for (std::size_t i = 0; i < length; ++i)
                field[i] = static_cast<std::uint8_t>(fill + i * 37);
            // No reader may return more characters than the bytes it was given.
            EXPECT_LE(panelFieldToText(field).size(), static_cast<qsizetype>(length));
            EXPECT_LE(bytesToText(field).size(), static_cast<qsizetype>(length));
            // The writers get the same exactly sized vector; only the sanitizer checks that they
            // write no more than length bytes.
            writePanelField(field, longText);
            writeTextBytes(field, longText);
        }
}

} // namespace
} // namespace vxp::catalog
