// Every page of the configuration editor on a 1366×768 laptop screen, with
// the desktop's text at 100 % and 125 %: no grid column or header, label,
// button or group title is cut. The models cover every page: the classic
// passwords and event codes (24), "Senhas 4P" (52), the output grids of 65,
// the large panel's pages (37) and the communicator's two (81).
#include "editor_fixture.h"
#include "page_edits.h"
#include "screen_fit.h"

#include <QCoreApplication>
#include <QTabWidget>

namespace vxp::editor {
namespace {

class PageFit : public EditorFixture {};

TEST_F(PageFit, everyPage_cutsNoTextOnALaptopScreen) {
    const struct {
        catalog::ModelCode model;
        catalog::FirmwareByte firmware;
    } models[]{{24, 0x13}, {52, 0x23}, {65, 0x49}, {37, 0x50}, {81, 0x00}};
    for (const qreal textScale : {1.0, 1.25}) {
        const test_support::ScaledFont font(textScale);
        for (const auto& m : models) {
            WorkingCopy copy = page_edits::validConfiguration(m.model, m.firmware);
            const auto frame = openEditor(copy);
            frame->resize(test_support::kLaptopClientArea);
            frame->show();
            QTabWidget& pager = frame->pager();
            for (int tab = 0; tab < pager.count(); ++tab) {
                pager.setCurrentIndex(tab);
                // The grids lay out their columns and scroll bars in posted events.
                QCoreApplication::processEvents();
                SCOPED_TRACE(QStringLiteral("model %1, \"%2\" at %3 %")
                                 .arg(int(m.model))
                                 .arg(pager.tabText(tab))
                                 .arg(textScale * 100)
                                 .toStdString());
                EXPECT_EQ(test_support::textProblems(*pager.currentWidget()).join(u'\n').toStdString(), "");
            }
        }
    }
}

} // namespace
} // namespace vxp::editor
