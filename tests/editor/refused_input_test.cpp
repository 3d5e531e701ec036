// Numeric and address boxes of the editor pages refuse, where it is typed,
// what their setting cannot hold: the box is marked and says what it takes,
// and the working copy keeps what it held; nothing cut or clamped is stored.
#include "editor/ethernet/ethernet_page.h"
#include "editor/geral1/geral1_page.h"
#include "editor/geral1/geral1_settings.h"
#include "editor/ip_monitoring/ip_monitoring_page.h"
#include "editor/page_kit/refusing_boxes.h"
#include "general_pages_support.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace vxp::editor {
namespace {

// The box is a child of the page, so the raw pointer stays valid only while the unique_ptr keeps
// the page alive.
struct Page {
    std::unique_ptr<ConfigurationPage> page;
    QWidget* box;
};

// Selects what the box shows and types over it, key by key.
void typeOver(QWidget& box, const QString& text) {
    // Any widget that is not a QSpinBox is cast to QLineEdit without a check, so only these two
    // kinds of box may be passed.
    if (auto* spin = qobject_cast<QSpinBox*>(&box))
        spin->selectAll();
    else
        static_cast<QLineEdit&>(box).selectAll();
    // keyClicks sends one key event per character, so the box checks every partial text, for
    // example "9", then "99", then "999".
    QTest::keyClicks(&box, text);
}

QString shownText(QWidget& box) {
    // cleanText leaves out a spin box's prefix and suffix, so the test compares the number alone.
    if (auto* spin = qobject_cast<QSpinBox*>(&box)) return spin->cleanText();
    return static_cast<QLineEdit&>(box).text();
}

void leave(QWidget& box) {
    // The focus-out event is sent straight to the box, so it reacts as if left, with no window
    // shown and no other widget taking focus.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&box, &out);
}

struct RefusedCase {
    const char* what;
    catalog::ModelCode model;
    // The test writes these bytes before opening the page and expects the same values after both
    // saves.
    std::vector<std::pair<int, std::uint8_t>> stored; // the setting's bytes before and after
    // Each page is built with the same copy as both of its arguments, and the returned Page points
    // at the one box under test.
    std::function<Page(WorkingCopy&)> open;
    const char* typed;
    const char* hint;
    // This is the stored value that the box shows again once focus leaves, not the refused text.
    const char* shownAfterLeaving;
};

const std::vector<RefusedCase>& refusedCases() {
    static const std::vector<RefusedCase> cases{
        {"entry time A, 0..255",
         24,
         {{556, 30}},
         [](WorkingCopy& copy) {
             auto page = std::make_unique<Geral1Page>(copy, copy);
             QWidget* box = &page->spin(kEntryTimes[0]);
             return Page{std::move(page), box};
         },
         "999",
         "Valores aceitos: 0 a 255",
         "30"},
        {"siren time, 0..99",
         24,
         {{555, 10}},
         [](WorkingCopy& copy) {
             auto page = std::make_unique<Geral1Page>(copy, copy);
             QWidget* box = &page->spin(kSirenTime);
             return Page{std::move(page), box};
         },
         "100",
         "Valores aceitos: 0 a 99",
         "10"},
        {"receiver port, 0..9999",
         50,
         {{1028, 0x23}, {1029, 0x31}},
         [](WorkingCopy& copy) {
             auto page = std::make_unique<IpMonitoringPage>(copy, copy);
             // The port is held in two bytes, 1028 and 1029, so both are checked to be unchanged.
             QWidget* box = page->server(0).port;
             return Page{std::move(page), box};
         },
         "12345",
         "Valores aceitos: 0 a 9999",
         "9009"},
        {"link test, 1..20 minutes",
         50,
         {{1192, 5}},
         [](WorkingCopy& copy) {
             auto page = std::make_unique<EthernetPage>(copy, copy);
             QWidget* box = &page->linkTest();
             return Page{std::move(page), box};
         },
         "25",
         "Valores aceitos: 1 a 20",
         "5"},
        {"local IP address octet",
         50,
         {{1171, 192}, {1172, 168}, {1173, 0}, {1174, 50}},
         [](WorkingCopy& copy) {
             auto page = std::make_unique<EthernetPage>(copy, copy);
             QWidget* box = &page->addressBox(0);
             return Page{std::move(page), box};
         },
         "192.168.0.999",
         "Endereço IP: quatro números de 0 a 255 separados por pontos",
         "192.168.0.50"},
    };
    return cases;
}

TEST(RefusedInput, valueTheSettingCannotHold_isMarkedAndNotStored) {
    for (const RefusedCase& c : refusedCases()) {
        // Each case gets a fresh copy, so the bytes of one case never reach the next.
        WorkingCopy copy(c.model, 0x20);
        for (const auto& [address, value] : c.stored)
            copy.setByte(address, value);
        Page opened = c.open(copy);
        // Loading must come before typing, so the box holds the stored value it falls back to on
        // leaving.
        opened.page->load();
        QWidget& box = *opened.box;

        typeOver(box, QString::fromUtf8(c.typed));
        EXPECT_EQ(shownText(box), QString::fromUtf8(c.typed)) << c.what << ": the typed text stays in view";
        EXPECT_TRUE(showsRefused(box)) << c.what;
        EXPECT_EQ(box.toolTip(), expectedText(c.hint)) << c.what;
        // This save happens while the refused text is still on view. The stored bytes must not
        // change, so nothing clamped (such as 255 for 999) is written.
        opened.page->save();
        for (const auto& [address, value] : c.stored)
            EXPECT_EQ(copy.byte(address), value) << c.what << " at " << address;

        // Leaving puts the stored value back and clears the mark. The second save shows that this
        // revert writes nothing either.
        leave(box);
        EXPECT_EQ(shownText(box), QString::fromUtf8(c.shownAfterLeaving)) << c.what;
        EXPECT_FALSE(showsRefused(box)) << c.what;
        opened.page->save();
        for (const auto& [address, value] : c.stored)
            EXPECT_EQ(copy.byte(address), value) << c.what << " at " << address;
    }
}

// A refusal does not stick: what the setting holds, typed next, is stored.
TEST(RefusedInput, acceptedValueAfterARefusal_isStored) {
    WorkingCopy copy = copyWith(24, 0x20, {{556, 30}, {1171, 0}});
    Geral1Page page(copy, copy);
    page.load();
    QSpinBox& entry = page.spin(kEntryTimes[0]);
    typeOver(entry, QStringLiteral("999"));
    ASSERT_TRUE(showsRefused(entry));
    // Backspace turns "999" into "99", which fits 0 to 255, so the mark clears and 99 is stored at
    // 556.
    QTest::keyClick(&entry, Qt::Key_Backspace);
    EXPECT_FALSE(showsRefused(entry));
    page.save();
    EXPECT_EQ(copy.byte(556), 99);

    WorkingCopy network(50, 0x20);
    EthernetPage ethernet(network, network);
    ethernet.load();
    typeOver(ethernet.addressBox(0), QStringLiteral("10.0.0.300"));
    QTest::keyClick(&ethernet.addressBox(0), Qt::Key_Backspace);
    QTest::keyClick(&ethernet.addressBox(0), Qt::Key_Backspace);
    ethernet.save();
    EXPECT_EQ(network.byte(1171), 10);
    EXPECT_EQ(network.byte(1174), 3);
}

} // namespace
} // namespace vxp::editor
