// Every online frame on a 1366×768 laptop screen, with the desktop's text at
// 100 % and 125 %: as wide as the screen at most, and no label, button,
// group title or grid column cut.
#include "frame_fixture.h"
#include "screen_fit.h"

namespace vxp::monitor {
namespace {

class FrameFit : public FrameFixture {};

TEST_F(FrameFit, everyFrame_cutsNoTextOnALaptopScreen) {
    const struct {
        catalog::ModelCode model;
        catalog::FirmwareByte firmware;
    } models[]{{65, 0x51}, {52, 0x10}, {24, 0x10}, {81, '1'}, {37, 0x18}};
    for (const qreal textScale : {1.0, 1.25}) {
        const test_support::ScaledFont font(textScale);
        for (const auto& m : models) {
            SCOPED_TRACE(
                QStringLiteral("model %1 at %2 %").arg(int(m.model)).arg(textScale * 100).toStdString());
            OnlineFrame& frame = begin(m.model, m.firmware);
            frame.resize(test_support::kLaptopClientArea);
            frame.show();
            EXPECT_LE(frame.minimumSizeHint().width(), test_support::kLaptopClientArea.width());
            EXPECT_EQ(test_support::textProblems(frame).join(u'\n').toStdString(), "");
        }
    }
}

} // namespace
} // namespace vxp::monitor
