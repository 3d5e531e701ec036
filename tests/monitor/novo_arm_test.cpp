/*
 * Drives the Alterar estado button of an unpartitioned Novo frame against a panel whose status
 * shows nothing armed. Each case first calls beginUnarmed, which clears the operator messages and
 * the history, starts the frame and polls one status. A click with no box ticked only warns the
 * operator. Ticked boxes send one arm request, whose last byte is their mask, and add one history
 * row once the far end answers.
 */
#include "frame_fixture.h"

#include <QCheckBox>
#include <QPushButton>

#include <vector>

namespace vxp::monitor {
namespace {

// Command byte of the arm request: it sits at index 1 of a request, right after the leading 0x02.
constexpr char kArmCode = 0x16;

class NovoArm : public FrameFixture {
  protected:
    // A VX 480 RF, firmware 5.00, not partitioned: its boxes are "Completo"
    // and "Stay"; the status reply says that nothing is armed.
    void beginUnarmed() {
        // Cleared on every call because the table-driven test starts each case here; otherwise a
        // case would see the messages and history row left by the case before it.
        told_.clear();
        exec(QStringLiteral("DELETE FROM HISTORICO"));
        begin(65, 0x50);
        pollStatus();
        EXPECT_EQ(db::sourceTexts(widget<QCheckBox>("cbParticaoA").text()), QStringLiteral("Completo"));
        EXPECT_EQ(db::sourceTexts(widget<QCheckBox>("cbStayParticaoA").text()), QStringLiteral("Stay"));
    }
};

TEST_F(NovoArm, nothingTicked_sendsAndRecordsNothing) {
    beginUnarmed();
    click("BtnAtivaDesativa");
    EXPECT_EQ(told_, QStringList{QStringLiteral("Aviso|Marque o que deseja ativar ou desativar.")});
    EXPECT_TRUE(widget<QPushButton>("BtnAtivaDesativa").isEnabled());
    // Eight turns give the polling loop time to send several requests, so the check below covers
    // real traffic and not an empty list.
    for (int i = 0; i < 8; ++i)
        turn();
    ASSERT_FALSE(link_->sent.empty()); // the loop went on polling
    for (const QByteArray& request : link_->sent)
        EXPECT_NE(request.at(1), kArmCode) << request.toHex().constData();
    EXPECT_EQ(lastHistoryRow(), QVariantList());
}

TEST_F(NovoArm, tickedBoxes_sendTheirMaskAndRecordWhatWasSent) {
    struct Case {
        std::vector<const char*> ticked;
        char mask;
        int history; // 80 "Ativação completa", 81 "Ativação noturno"
    };
    // Full arming is mask 0x01 and stay is 0x10, so ticking both boxes sends 0x11; that pair is
    // recorded as the night arming, 81, not as 80.
    const Case cases[] = {
        {{"cbParticaoA"}, 0x01, 80},
        {{"cbStayParticaoA"}, 0x10, 81},
        {{"cbParticaoA", "cbStayParticaoA"}, 0x11, 81},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mask));
        beginUnarmed();
        for (const char* box : c.ticked)
            widget<QCheckBox>(box).setChecked(true);
        click("BtnAtivaDesativa");
        EXPECT_EQ(nextRequest(), QByteArray("\x02\x16", 2) + c.mask);
        farEnd_->answerNext();
        EXPECT_EQ(lastHistoryRow(), (QVariantList{c.history, 0, kClient, 1}));
        EXPECT_TRUE(told_.isEmpty());
    }
}

} // namespace
} // namespace vxp::monitor
