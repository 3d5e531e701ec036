/*
 * Checks the five-row trouble ticker and how trouble flags become display texts. The ticker tests
 * feed a list through setTroubles, call advance once per simulated second, and then read every
 * row. The text tests run troubleTexts for each frame kind and compare the results through
 * db::sourceTexts.
 */
#include "monitor/trouble_texts.h"
#include "monitor/trouble_ticker.h"

#include "frame_fixture.h"

#include <gtest/gtest.h>

namespace vxp::monitor {
namespace {

using online::FrameKind;
using online::Trouble;
using online::TroubleKind;

// Copies the ticker's rows into a QStringList so EXPECT_EQ can compare them with the expected
// rows.
QStringList rowsOf(const TroubleTicker& ticker) {
    QStringList rows;
    for (const QString& row : ticker.rows())
        rows << row;
    return rows;
}

TEST(TroubleTicker, seconds_scrollTheTroublesUpThroughFiveRows) {
    struct Case {
        QStringList troubles;
        int seconds;
        QStringList rows;
    };
    // Each advance shifts the rows up by one and adds the next trouble at the bottom, or a blank
    // while that trouble is still showing. For a and b over four seconds: a, then a b, then a b
    // blank, then blank a b blank blank. With six troubles, a has left the top row by second 6, so
    // it enters again at second 7.
    const Case cases[] = {
        {{}, 3, {"", "", "", "", ""}},
        {{"a"}, 1, {"", "", "", "", "a"}},
        // A trouble still on screen does not enter again.
        {{"a", "b"}, 2, {"", "", "", "a", "b"}},
        {{"a", "b"}, 4, {"", "a", "b", "", ""}},
        {{"a", "b", "c", "d"}, 5, {"a", "b", "c", "d", ""}},
        // A longer list keeps passing by.
        {{"a", "b", "c", "d", "e", "f"}, 7, {"c", "d", "e", "f", "a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.troubles.join(u',').toStdString());
        TroubleTicker ticker;
        ticker.setTroubles(c.troubles);
        for (int second = 0; second < c.seconds; ++second)
            ticker.advance();
        EXPECT_EQ(rowsOf(ticker), c.rows);
    }
}

TEST(TroubleTicker, clear_emptiesRowsAndStartsFromTheFirstTrouble) {
    TroubleTicker ticker;
    ticker.setTroubles({"a", "b", "c", "d", "e", "f"});
    for (int second = 0; second < 3; ++second)
        ticker.advance();
    // clear also resets the position in the list, so the next advance shows x, the first trouble
    // of the new list.
    ticker.clear();
    EXPECT_EQ(rowsOf(ticker), QStringList({"", "", "", "", ""}));
    ticker.setTroubles({"x", "y"});
    ticker.advance();
    EXPECT_EQ(rowsOf(ticker).last(), QStringLiteral("x"));
}

TEST(TroubleTexts, troubles_readAsTheFramesTextsOnceEach) {
    struct Case {
        FrameKind frame;
        std::vector<Trouble> troubles;
        QStringList texts;
    };
    // A flag without a text reads as its two-digit number, system flag 17 has a text only in the
    // Novo frame, and a trouble repeated in the input appears once, in the order first seen.
    const Case cases[] = {
        {FrameKind::Standard,
         {{TroubleKind::System, 0}, {TroubleKind::System, 5}},
         {"Falta de rede elétrica", "05"}},
        {FrameKind::Standard,
         {{TroubleKind::System, 9}, {TroubleKind::System, 17}, {TroubleKind::System, 29}},
         {"Problema teclado 2", "17", "Tamper teclado 2"}},
        {FrameKind::Novo,
         {{TroubleKind::System, 17}, {TroubleKind::System, 25}},
         {"Problema expansor PGM 2", "Problema expansor Zonas 6"}},
        {FrameKind::Standard,
         {{TroubleKind::SensorLowBattery, 11},
          {TroubleKind::ZoneTamper, 11},
          {TroubleKind::ZoneShortCircuit, 19}},
         {"Bateria baixa em sensor da zona 11", "Tamper na zona 11", "Curto-circuito na zona 19"}},
        {FrameKind::Novo,
         {{TroubleKind::ZoneTamper, 3}, {TroubleKind::System, 1}, {TroubleKind::ZoneTamper, 3}},
         {"Tamper na zona 3", "Bateria baixa"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts.join(u',').toStdString());
        QStringList texts;
        for (const QString& text : troubleTexts(c.frame, {c.troubles, true}))
            texts << db::sourceTexts(text);
        EXPECT_EQ(texts, c.texts);
    }
}

} // namespace
} // namespace vxp::monitor
