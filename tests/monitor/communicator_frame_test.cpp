#include "frame_fixture.h"

#include "monitor/output_lamps.h"

#include <QLineEdit>
#include <QPushButton>

namespace vxp::monitor {
namespace {

class CommunicatorFrame : public FrameFixture {};

online::Bytes communicatorStatus(std::uint8_t lineSwitch, std::uint8_t pgm) {
    online::Bytes status = online::payloadOf(
        24, {{0, 81}, {1, '1'}, {2, '0'}, {3, '5'}, {4, 1}, {5, 77}, {6, 1}, {7, lineSwitch}, {8, pgm}});
    const char imei[] = "123456789012345";
    std::copy(imei, imei + 15, status.begin() + 9);
    return status;
}

TEST_F(CommunicatorFrame, statusReply_showsTheCommunicator) {
    begin(81, '1');
    EXPECT_FALSE(widget<QPushButton>("BtnAcionaPGM").isEnabled());
    reply(31, communicatorStatus(0, 0));
    const std::pair<const char*, const char*> fields[] = {
        {"edtModeloProduto", "GPRS 700 MX"}, {"edtVersaoFirmware", "105"},
        {"edtEntradaDigital", "Habilitada"}, {"edtNivelGSM", "77"},
        {"edtLinha", "Linha presente"},      {"edtIMEI", "123456789012345"},
    };
    for (const auto& [name, text] : fields)
        EXPECT_EQ(db::sourceTexts(widget<QLineEdit>(name).text()), QString::fromUtf8(text)) << name;
    EXPECT_TRUE(widget<Lamp>("lampComutacao").lit());
    EXPECT_FALSE(widget<Lamp>("lampPGM").lit());
}

TEST_F(CommunicatorFrame, switches_sendTheOppositeOfTheirLampAndWaitForTheReply) {
    struct Case {
        std::uint8_t lineSwitch;
        std::uint8_t pgm;
        const char* button;
        QByteArray request;
        std::uint8_t reply;
    };
    const Case cases[] = {
        {0, 0, "BtnAcionaPGM", link::activatePgm(81, 1, 0), 30},
        {0, 1, "BtnAcionaPGM", link::activatePgm(81, 0, 0), 30},
        {0, 0, "btnComuta", link::switchLine(0), 29},
        {1, 0, "btnComuta", link::switchLine(1), 29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        begin(81, '1');
        reply(31, communicatorStatus(c.lineSwitch, c.pgm));
        click(c.button);
        EXPECT_FALSE(widget<QPushButton>(c.button).isEnabled());
        EXPECT_EQ(nextRequest(), c.request);
        reply(c.reply);
        EXPECT_TRUE(widget<QPushButton>(c.button).isEnabled());
    }
}

} // namespace
} // namespace vxp::monitor
