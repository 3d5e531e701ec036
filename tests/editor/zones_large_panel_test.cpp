/*
 * Tests zone editing on the large panel, whose per-zone maps are 32 bytes covering zones 1 to 250:
 * partition and type decoding, the flag maps, the lack of restricted zones and of a tamper map,
 * that zones 0 and 251 upwards are never written, the grid's columns and choice lists, the three
 * zone controls, and the ZonesPage widget from load through edit, save and marking.
 * largeWithZoneBits builds a zeroed copy with chosen bits set, and copies are compared whole so
 * any stray write shows.
 */
#include "control_colour.h"
#include "editor/zones/zones_page.h"
#include "image_pattern.h"
#include "large_panel.h"
#include "shown_text.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <vector>

namespace vxp::editor {
namespace {

// The large panel's zone maps are 32 bytes: zone z at bit (z-1) mod 8 of
// byte base + (z-1) div 8.
struct Bit {
    // Address of the map's first byte.
    int base;
    // Zone number, counted from 1.
    int zone;
};

// For example zone 250 in a map at 2048 lands on byte 2048 + 31, bit 1.
WorkingCopy largeWithZoneBits(const std::vector<Bit>& bits) {
    WorkingCopy copy(kLargePanel, 0);
    for (const Bit& b : bits)
        copy.setBit(b.base + (b.zone - 1) / 8, (b.zone - 1) % 8, true);
    return copy;
}

TEST(ZonesLargePanel, partitionAndTypeMaps_decodeToTheFirstSetAndSaveOnlyIt) {
    // Partition maps start at 2048 and follow every 32 bytes up to H at 2272; type maps run from
    // 2720 to 2944. When two maps hold the zone, the earlier one decodes and a rewrite keeps only
    // it, as with A over H or Seguidora over Toque de porteiro; no bit at all reads None and
    // Common.
    const struct {
        const char* name;
        std::vector<Bit> bits;
        Partition partition;
        ZoneType type;
        std::vector<Bit> savedUnchanged;
    } cases[]{
        {"A", {{2048, 1}}, Partition::A, ZoneType::Common, {{2048, 1}}},
        {"B", {{2080, 9}}, Partition::B, ZoneType::Common, {{2080, 9}}},
        {"C", {{2112, 64}}, Partition::C, ZoneType::Common, {{2112, 64}}},
        {"D", {{2144, 65}}, Partition::D, ZoneType::Common, {{2144, 65}}},
        {"E", {{2176, 100}}, Partition::E, ZoneType::Common, {{2176, 100}}},
        {"F", {{2208, 200}}, Partition::F, ZoneType::Common, {{2208, 200}}},
        {"G", {{2240, 249}}, Partition::G, ZoneType::Common, {{2240, 249}}},
        {"H", {{2272, 250}}, Partition::H, ZoneType::Common, {{2272, 250}}},
        {"A and H", {{2048, 250}, {2272, 250}}, Partition::A, ZoneType::Common, {{2048, 250}}},
        {"E and F", {{2176, 33}, {2208, 33}}, Partition::E, ZoneType::Common, {{2176, 33}}},
        {"Temporizada", {{2720, 7}}, Partition::None, ZoneType::Timed, {{2720, 7}}},
        {"Seguidora", {{2752, 7}}, Partition::None, ZoneType::Follower, {{2752, 7}}},
        {"24 horas", {{2784, 7}}, Partition::None, ZoneType::AllDay, {{2784, 7}}},
        {"Pânico", {{2816, 7}}, Partition::None, ZoneType::Panic, {{2816, 7}}},
        {"Emergência Médica", {{2848, 7}}, Partition::None, ZoneType::MedicalEmergency, {{2848, 7}}},
        {"Incêndio", {{2880, 7}}, Partition::None, ZoneType::Fire, {{2880, 7}}},
        {"Disp. cerca elétrica", {{2912, 7}}, Partition::None, ZoneType::ElectricFence, {{2912, 7}}},
        {"Toque de porteiro", {{2944, 250}}, Partition::None, ZoneType::Doorbell, {{2944, 250}}},
        {"Seguidora and Toque de porteiro",
         {{2752, 250}, {2944, 250}},
         Partition::None,
         ZoneType::Follower,
         {{2752, 250}}},
        {"nothing set", {}, Partition::None, ZoneType::Common, {}},
    };
    for (const auto& c : cases) {
        const int zone = c.bits.empty() ? 2 : c.bits.front().zone;
        WorkingCopy copy = largeWithZoneBits(c.bits);
        EXPECT_EQ(pegaParticao(copy, zone), c.partition) << c.name;
        EXPECT_EQ(zoneType(copy, zone), c.type) << c.name;
        // Writing back the row just read is what shows that saving keeps only the decoded map bit.
        writeZoneRow(copy, zone, readZoneRow(copy, zone));
        EXPECT_TRUE(copy == largeWithZoneBits(c.savedUnchanged)) << c.name;
    }
}

TEST(ZonesLargePanel, flagColumns_readAndWriteTheirOwnMapForEveryZone) {
    // Each flag column has its own 32-byte map, Ronda starting at 3073. Zones 1, 25, 49, 65 and
    // 250 reach the first, middle and last bytes of each map.
    const struct {
        ZoneColumn column;
        int base;
    } cases[]{
        {ZoneColumn::Enabled, 2688}, {ZoneColumn::Stay, 2304},   {ZoneColumn::Fast, 2560},
        {ZoneColumn::Smart, 2592},   {ZoneColumn::Silent, 2624}, {ZoneColumn::NormallyOpen, 2656},
        {ZoneColumn::Chime, 2976},   {ZoneColumn::Ronda, 3073},
    };
    for (const auto& c : cases) {
        const ZoneFlag flag = *columnFlag(c.column);
        for (int zone : {1, 25, 49, 65, 250}) {
            WorkingCopy copy = largeWithZoneBits({{c.base, zone}});
            EXPECT_TRUE(readZoneRow(copy, zone).flag(flag)) << c.base << " zone " << zone;
            // The neighbouring zone must read clear, so a bit placed one position off shows here.
            EXPECT_FALSE(readZoneRow(copy, zone == 1 ? 2 : zone - 1).flag(flag))
                << c.base << " zone " << zone;
            EXPECT_TRUE(isZoneCellEditable(kLargePanel, zone, c.column)) << c.base << " zone " << zone;
            ZoneRow row = readZoneRow(copy, zone);
            row.setFlag(flag, false);
            writeZoneRow(copy, zone, row);
            // Clearing the flag must return the copy to all zeros, so the write sets no other bit.
            EXPECT_TRUE(copy == WorkingCopy(kLargePanel, 0)) << c.base << " zone " << zone;
            row.setFlag(flag, true);
            writeZoneRow(copy, zone, row);
            EXPECT_TRUE(copy == largeWithZoneBits({{c.base, zone}})) << c.base << " zone " << zone;
        }
    }
}

// A copy opened from a patterned image is used so that any write to an address the row does not
// own changes a known pattern byte.
TEST(ZonesLargePanel, noZoneIsRestricted_andNoTamperMapIsWritten) {
    for (int zone : {1, 11, 25, 49, 65, 250})
        EXPECT_FALSE(zonaBloqueada(kLargePanel, zone)) << zone;
    // 8948 is the radio modulation on the large panel, not a tamper map.
    const QByteArray image = patternImage(kLargeImageSize);
    WorkingCopy copy = openedLargePanel(image);
    ZoneRow row;
    // Every flag, TamperSc included, is set for all 250 zones.
    row.flags.fill(true);
    for (int zone = 1; zone <= 250; ++zone)
        writeZoneRow(copy, zone, row);
    EXPECT_EQ(copy.byte(8948), patternByte(8948));
    EXPECT_FALSE(isZoneCellEditable(kLargePanel, 20, ZoneColumn::TamperSc));
    EXPECT_FALSE(readZoneRow(copy, 20).flag(ZoneFlag::TamperSc));
    // The first Ronda byte covers zones 1 to 8, all now set.
    EXPECT_EQ(copy.byte(3073), 0xFF);
    EXPECT_EQ(copy.byte(3104), patternByte(3104) | 0x03); // zones 249 and 250; 251..256 kept
}

// Zones 0, 251 and 256 fall outside the 250-row grid; even a row with partition H, Fire and every
// flag set must leave the copy as opened.
TEST(ZonesLargePanel, zonesOutsideTheGrid_areNeverWritten) {
    const QByteArray image = patternImage(kLargeImageSize);
    for (int zone : {0, 251, 256}) {
        WorkingCopy copy = openedLargePanel(image);
        const WorkingCopy before = copy;
        ZoneRow row;
        row.partition = Partition::H;
        row.type = ZoneType::Fire;
        row.flags.fill(true);
        writeZoneRow(copy, zone, row);
        EXPECT_TRUE(copy == before) << zone;
    }
}

// The large panel has eleven columns with Ronda last and no TamperSc, nine partitions (A to H plus
// Nenhuma) and nine zone types; expected captions go through shownText like the page's own.
TEST(ZonesLargePanel, gridColumnsAndChoices) {
    using C = ZoneColumn;
    EXPECT_EQ(zoneColumns(kLargePanel, 0),
              (std::vector<ZoneColumn>{C::Zone, C::Partition, C::Enabled, C::Type, C::Stay, C::Fast, C::Smart,
                                       C::Silent, C::NormallyOpen, C::Chime, C::Ronda}));
    const QStringList captions{shownText("[Zona]"),        shownText("[Partição]"),   shownText("[Ativa]"),
                               shownText("[Tipo]"),        shownText("[Stay]"),       shownText("[Rápida]"),
                               shownText("[Inteligente]"), shownText("[Silenciosa]"), shownText("[NA]"),
                               shownText("[Chime]"),       shownText("[Ronda]")};
    QStringList shown;
    for (ZoneColumn column : zoneColumns(kLargePanel, 0))
        shown << zoneColumnCaption(column);
    EXPECT_EQ(shown, captions);

    const QStringList partitions{
        shownText("[Partição A]"), shownText("[Partição B]"), shownText("[Partição C]"),
        shownText("[Partição D]"), shownText("[Partição E]"), shownText("[Partição F]"),
        shownText("[Partição G]"), shownText("[Partição H]"), shownText("[Nenhuma]")};
    QStringList partitionNames;
    for (Partition p : partitionChoices(kLargePanel))
        partitionNames << partitionName(p);
    EXPECT_EQ(partitionNames, partitions);

    const QStringList types{shownText("[Comum]"),
                            shownText("[Temporizada]"),
                            shownText("[Seguidora]"),
                            shownText("[24 horas]"),
                            shownText("[Pânico]"),
                            shownText("[Emergência Médica]"),
                            shownText("[Incêndio]"),
                            shownText("[Disp. cerca elétrica]"),
                            shownText("[Toque de porteiro]")};
    QStringList typeNames;
    for (ZoneType t : zoneTypeChoices(kLargePanel, 0))
        typeNames << zoneTypeName(t);
    EXPECT_EQ(typeNames, types);
}

TEST(ZonesLargePanel, controls_useTheDefaultRanges) {
    // The trigger count at 554 stores 0 as 0x0A over a previous 0x3A, and 7 as 0x07. The
    // smart-zone time at 563 is held to 10..30, so 255 stores 30 and 1 stores 10. The auto-cancel
    // option at 676 changes only the top bit: 1 turns 0x7F into 0xFF, 0 turns 0xFF into 0x7F.
    const struct {
        std::string_view caption;
        int address;
        std::uint8_t before;
        int value;
        std::uint8_t after;
    } cases[]{
        {kTriggersToCancelZone, 554, 0x3A, 0, 0x0A}, {kTriggersToCancelZone, 554, 0x00, 7, 0x07},
        {kSmartZoneTime, 563, 0, 255, 30},           {kSmartZoneTime, 563, 0, 1, 10},
        {kAutoCancelOnOpening, 676, 0x7F, 1, 0xFF},  {kAutoCancelOnOpening, 676, 0xFF, 0, 0x7F},
    };
    for (const auto& c : cases) {
        // findSetting matches the caption for this model and firmware; a null result stops the
        // case before it is dereferenced.
        const SettingDescriptor* setting = findSetting(zoneControls(), c.caption, kLargePanel, 0);
        ASSERT_NE(setting, nullptr) << c.caption;
        EXPECT_EQ(setting->address, c.address) << c.caption;
        WorkingCopy copy(kLargePanel, 0);
        copy.setByte(c.address, c.before);
        writeSetting(*setting, copy, c.value);
        EXPECT_EQ(copy.byte(c.address), c.after) << c.caption << " " << c.value;
    }
}

// The field the form lays out next to its caption.
template <typename Field> Field* fieldCaptioned(QWidget& page, const QString& caption) {
    // Label text must match the caption exactly; the label's buddy is the field, and qobject_cast
    // gives null if it is of another type.
    for (QLabel* label : page.findChildren<QLabel*>())
        if (label->text() == caption) return qobject_cast<Field*>(label->buddy());
    return nullptr;
}

// Check boxes carry their own caption, so no label lookup is needed.
QCheckBox* boxCaptioned(QWidget& page, const QString& caption) {
    for (QCheckBox* box : page.findChildren<QCheckBox*>())
        if (box->text() == caption) return box;
    return nullptr;
}

// Marking shows as a cell's foreground colour.
QColor cellColour(const QAbstractItemModel& model, int row, int column) {
    return model.data(model.index(row, column), Qt::ForegroundRole).value<QColor>();
}

TEST(ZonesLargePanelPage, editedPartitionAndControls_saveTheirBitsAndAreMarked) {
    // Zone 250 in partition A (2048 + 31, bit 1), enabled; 5 shots, 20 s.
    // Built before the page looks its texts up.
    const QString triggersCaption = shownText("[Número de disparos para cancelar uma zona]");
    const QString smartTimeCaption = shownText("[Tempo de Zona Inteligente]");
    const QString autoCancelCaption = shownText("[Cancelamento automático por abertura de zona]");
    const QString ronda = shownText("[Ronda]");
    const QString partitionA = shownText("[Partição A]");
    const QString partitionH = shownText("[Partição H]");
    WorkingCopy copy = largeWithZoneBits({{2048, 250}, {2688, 250}});
    copy.setByte(554, 0x05);
    copy.setByte(563, 20);
    // The page gets copy to save into and reference as the unedited state; after save only cells
    // and controls that differ from reference are marked.
    const WorkingCopy reference = copy;
    ZonesPage page(copy, reference);
    QSignalSpy changed(&page, &ConfigurationPage::changed);
    page.load();
    // Loading fills the widgets without emitting changed.
    EXPECT_EQ(changed.count(), 0);

    ZoneTableModel& grid = page.grid();
    ASSERT_EQ(grid.rowCount(), 250);
    // Row 249 is zone 250; columns follow zoneColumns, so column 1 is the partition and 2 the
    // enabled flag.
    ASSERT_EQ(grid.columnCount(), 11);
    EXPECT_EQ(grid.headerData(10, Qt::Horizontal, Qt::DisplayRole).toString(), ronda);
    EXPECT_EQ(grid.data(grid.index(249, 0), Qt::DisplayRole).toString(), QStringLiteral("250"));
    EXPECT_EQ(grid.data(grid.index(249, 1), Qt::DisplayRole).toString(), partitionA);
    EXPECT_EQ(grid.data(grid.index(249, 2), Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    // kChoicesRole gives the partition editor its nine choices.
    EXPECT_EQ(grid.data(grid.index(249, 1), ZoneTableModel::kChoicesRole).toStringList().size(), 9);

    auto* triggers = fieldCaptioned<QSpinBox>(page, triggersCaption);
    auto* smartTime = fieldCaptioned<QSpinBox>(page, smartTimeCaption);
    QCheckBox* autoCancel = boxCaptioned(page, autoCancelCaption);
    ASSERT_NE(triggers, nullptr);
    ASSERT_NE(smartTime, nullptr);
    ASSERT_NE(autoCancel, nullptr);
    EXPECT_EQ(triggers->value(), 5);
    EXPECT_EQ(smartTime->value(), 20);
    EXPECT_EQ(smartTime->maximum(), 30);
    EXPECT_EQ(smartTime->minimum(), 10);

    // Each edit emits changed once, so three edits give a count of 3.
    ASSERT_TRUE(grid.setData(grid.index(249, 1), partitionH, Qt::EditRole));
    EXPECT_EQ(changed.count(), 1);
    triggers->setValue(0);
    autoCancel->click();
    EXPECT_EQ(changed.count(), 3);
    page.save();

    // Partition H's map starts 7 * 32 bytes after A's; zone 250 is bit 1 of its byte 31, hence
    // 0x02, and A's bit is cleared.
    EXPECT_EQ(copy.byte(2048 + 7 * 32 + 31), 0x02);
    EXPECT_EQ(copy.byte(2048 + 31), 0x00);
    EXPECT_EQ(copy.byte(2688 + 31), 0x02);
    // 0 is stored as 0x0A, as in the controls test; the untouched smart time stays 20 and the
    // click set the top bit of 676.
    EXPECT_EQ(copy.byte(554), 0x0A);
    EXPECT_EQ(copy.byte(563), 20);
    EXPECT_EQ(copy.byte(676), 0x80);
    WorkingCopy expected = largeWithZoneBits({{2272, 250}, {2688, 250}});
    expected.setByte(554, 0x0A);
    expected.setByte(563, 20);
    expected.setByte(676, 0x80);
    // Whole-copy equality shows nothing else was written.
    EXPECT_TRUE(copy == expected);

    // Only the partition cell of zone 250 and the two edited controls turn red; the smart time and
    // zone 249's row stay blue.
    page.setMarking(true);
    for (int column = 0; column < grid.columnCount(); ++column)
        EXPECT_EQ(cellColour(grid, 249, column), column == 1 ? kMarkedRed : kUnmarkedBlue) << column;
    EXPECT_EQ(cellColour(grid, 248, 1), kUnmarkedBlue);
    EXPECT_EQ(controlColour(*triggers), kMarkedRed);
    EXPECT_EQ(controlColour(*autoCancel), kMarkedRed);
    EXPECT_EQ(controlColour(*smartTime), kUnmarkedBlue);
}

} // namespace
} // namespace vxp::editor
