/*
 * Builds the address-range plans for panel memory transfers from fixed tables keyed by model and
 * firmware byte. A whole-configuration plan is the communicator's single range, the large panel's
 * fixed list, or, for the main family, three leading ranges sized per model followed by the tail
 * of the first kMainTails row that names the model. Single-page plans collect every kPagePieces
 * row for the tab whose rule holds, then splitIntoEntries cuts the result into one-command
 * entries. The names helpers read their ranges back out of the whole-configuration plan's named
 * ranges.
 */
#include "link/transfer_plan.h"
#include "catalog/model_codes.h"

#include <algorithm>

namespace vxp::link {

namespace models = catalog::models;
namespace {

using catalog::FirmwareByte;
using catalog::ModelCode;

// A one-address range, whose length() is 1.
constexpr AddressRange at(std::uint32_t address) {
    return {address, address};
}

// ---- Whole-configuration plans -------------------------------------------------

constexpr int kMainImageSize = 9215;
constexpr int kModel52ImageSize = 9490;
constexpr int kLargeImageSize = 254241;

const TransferPlan kLargePanelPlan{
    {512, 760},       {1024, 1554},     {1776, 1781},     {1805, 1887},     {2048, 3007},
    {3073, 3104},     {3328, 3353},     {3866, 3867},     {8613, 8646},     {8679, 8715},
    {8944, 8948},     {8960, 29439},    {29440, 43775},   {44288, 48383},   {232088, 241048},
    {241048, 245144}, {245144, 252312}, {252824, 253258}, {253272, 253706}, {253720, 254239},
    {5888, 6142},
};
// Counted from 1, so the third range, {1776, 1781}, is left out of a large-panel upload.
constexpr int kLargePanelSkippedOnUpload = 3;

const TransferPlan kCommunicatorPlan{{0, 271}};

// The main family's plan is three leading ranges whose ends depend on the
// model, followed by a tail per model.
struct MainTail {
    std::vector<ModelCode> models; // empty: every model no other row names
    TransferPlan tail;
    int skippedOnUpload;
};

// A skippedOnUpload of 5 counts the three leading ranges first, so it lands on the tail's second
// range, {1776, 1781}, in every row that sets it. The row with no models must stay last: mainTail
// reaches it only through its fallback.
const std::vector<MainTail> kMainTails{
    {{30}, {{1024, 1554}, {1776, 1781}, {1792, 1793}, {5888, 6142}}, 5},
    {{46, 49, 50, 97}, {{1024, 1554}, {1776, 1781}, {5888, 6142}}, 5},
    {{52},
     {{1024, 1554},
      {1776, 1781},
      at(1792),
      {8372, 8551},
      {8678, 8959},
      {8949, 8977},
      {9461, 9489},
      {5888, 6142}},
     5},
    {{65}, {{1024, 1554}, {1776, 1781}, at(1792), {8192, 8644}, {8678, 8959}, {5888, 6142}}, 5},
    {{}, {{5888, 6142}}, 0},
};

// std::find over an empty models list never matches, so a model that no row names falls through to
// the last row.
const MainTail& mainTail(ModelCode model) {
    auto it = std::find_if(kMainTails.begin(), kMainTails.end(), [model](const MainTail& row) {
        return std::find(row.models.begin(), row.models.end(), model) != row.models.end();
    });
    return it != kMainTails.end() ? *it : kMainTails.back();
}

// Example: a model that is not kOrx330Net, not kOrx350 and not network capable, on firmware that
// does not move the second end, gets {0, 239}, {256, 375}, {512, 700}. The network check runs
// last, so a model that matches both it and kOrx350 ends at 760.
TransferPlan mainLeadingRanges(ModelCode model, FirmwareByte firmware) {
    const std::uint32_t firstEnd = model == models::kOrx330Net ? 255 : 239;
    const std::uint32_t secondEnd = catalog::secondRangeEndsAt383(model, firmware) ? 383 : 375;
    std::uint32_t thirdEnd = 700;
    if (model == models::kOrx350) thirdEnd = 706;
    if (catalog::isNetworkCapable(model)) thirdEnd = 760;
    return {{0, firstEnd}, {256, secondEnd}, {512, thirdEnd}};
}

// The named ranges depend on the model only. The long names area widens names to {2048, 5372}, and
// the extension pair adds two 12-byte extensions at lower addresses than the names range.
NamedRanges mainNamedRanges(ModelCode model) {
    NamedRanges named{AddressRange{5376, 5886}, at(1021),
                      AddressRange{6144, 8191}, AddressRange{2048, 5134},
                      AddressRange{8645, 8677}, std::nullopt};
    if (catalog::hasLongNamesArea(model)) named.names = AddressRange{2048, 5372};
    if (catalog::hasNamesExtensionPair(model)) {
        named.namesExtension1 = AddressRange{1792, 1803};
        named.namesExtension2 = AddressRange{1808, 1819};
    }
    return named;
}

const NamedRanges kLargePanelNamedRanges{
    AddressRange{134849, 232086}, at(1021),     AddressRange{6144, 8191}, AddressRange{48384, 134847},
    AddressRange{254241, 254704}, std::nullopt,
};

// ---- Single-page plans ----------------------------------------------------------

using ModelRule = bool (*)(ModelCode, FirmwareByte);

// Rules take the firmware byte even when they ignore it, so each one fits the ModelRule pointer
// type used by kPagePieces.
bool largePanel(ModelCode m, FirmwareByte) {
    return catalog::isLargePanel(m);
}
bool anyMain(ModelCode m, FirmwareByte) {
    return catalog::isMainFamily(m);
}
bool extendedBus(ModelCode m, FirmwareByte) {
    return catalog::isExtendedBus(m);
}
bool mainNotExtendedBus(ModelCode m, FirmwareByte) {
    return catalog::isMainFamily(m) && !catalog::isExtendedBus(m);
}
bool model30(ModelCode m, FirmwareByte) {
    return m == 30;
}
bool model52(ModelCode m, FirmwareByte) {
    return m == 52;
}
bool model65(ModelCode m, FirmwareByte) {
    return m == 65;
}
bool mainNot52(ModelCode m, FirmwareByte) {
    return catalog::isMainFamily(m) && m != 52;
}
bool mainNot65(ModelCode m, FirmwareByte) {
    return catalog::isMainFamily(m) && m != 65;
}
bool namesExtensionPair(ModelCode m, FirmwareByte) {
    return catalog::hasNamesExtensionPair(m);
}
bool generalThreeOthers(ModelCode m, FirmwareByte) {
    return catalog::isMainFamily(m) && !catalog::isExtendedBus(m) && !catalog::hasNamesExtensionPair(m);
}
bool zonesTo375(ModelCode m, FirmwareByte f) {
    return catalog::isMainFamily(m) && !catalog::secondRangeEndsAt383(m, f);
}
bool zonesTo383(ModelCode m, FirmwareByte f) {
    return catalog::secondRangeEndsAt383(m, f);
}
bool extendedZoneFirmware(ModelCode m, FirmwareByte f) {
    return catalog::hasExtendedZoneFirmware(m, f);
}
bool gprs1201Firmware(ModelCode m, FirmwareByte f) {
    return catalog::hasGprsAddress1201Firmware(m, f);
}
bool scheduleExtrasFirmware(ModelCode m, FirmwareByte f) {
    return catalog::hasScheduleExtrasFirmware(m, f);
}

// A page's plan is every piece of its tab whose rule holds, in table order.
struct PagePiece {
    int tab;
    ModelRule applies;
    TransferPlan ranges;
};

// Rows are tried in order and every matching row of the tab is appended. A model for which both
// anyMain and extendedBus hold therefore gets tab 2 as at(553), {685, 703}, at(704), at(8679). Tab
// 18 has no rows, so its plan is always empty.
const std::vector<PagePiece> kPagePieces{
    // 1 "Geral 1"
    {1, largePanel, {at(555), at(558), {675, 681}, {3328, 3335}}},
    {1, extendedBus, {{544, 546}, at(555), at(558), {675, 681}}},
    {1, model52, {{8552, 8553}}},
    {1, model65, {{8552, 8555}}},
    {1, mainNotExtendedBus, {{544, 546}, {555, 558}, {675, 678}, at(680)}},
    // 2 "Geral 2"
    {2, largePanel, {at(553), {685, 703}, at(704), at(8679)}},
    {2, anyMain, {at(553), {685, 703}}},
    {2, extendedBus, {at(704), at(8679)}},
    // 3 "Geral 3"
    {3, largePanel, {{680, 684}, at(3008), at(8948)}},
    {3, model65, {at(678), {680, 683}, at(8698)}},
    {3, model52, {at(681), at(683), at(8698)}},
    {3, namesExtensionPair, {at(1400), at(681), at(683)}},
    {3, generalThreeOthers, {at(216), at(681)}},
    // 4 "Zonas"
    {4, largePanel, {at(554), at(563), at(676), {2048, 3007}, {3073, 3104}}},
    {4, zonesTo375, {{256, 375}}},
    {4, zonesTo383, {{256, 383}}},
    {4, anyMain, {{527, 534}, at(554), at(563), at(676)}},
    {4, extendedBus, {{8928, 8943}}},
    {4, extendedZoneFirmware, {{8948, 8955}}},
    // 5 "Senhas"
    {5,
     largePanel,
     {{3866, 3867}, {8960, 29439}, {29440, 43775}, {44288, 48383}, {241048, 245143}, {253728, 254239}}},
    {5, anyMain, {{0, 239}}},
    // 6 "Senhas 4P"
    {6, model52, {{0, 207}, {224, 255}, {1794, 1801}, {8372, 8551}}},
    {6, mainNot52, {{0, 239}, {8192, 8612}}},
    // 7 "Comunicação"
    {7, largePanel, {at(520), at(552), {560, 562}, at(679), at(1492), {3337, 3352}}},
    {7,
     anyMain,
     {{512, 519}, at(520), {535, 536}, at(547), at(552), {560, 562}, {584, 674}, at(559), at(679), at(1492)}},
    // 8 "PGM"
    {8, largePanel, {{564, 566}, {8613, 8646}, {8682, 8715}, at(8944)}},
    {8, anyMain, {{564, 565}}},
    // 9 "PGM19"
    {9, model65, {{564, 566}, {8613, 8644}, {8682, 8697}, {8944, 8946}}},
    {9, mainNot65, {{564, 565}}},
    // 10 "Bloco PGM"
    {10, largePanel, {{240792, 241047}}},
    {10, anyMain, {{8699, 8762}}},
    // 11 "PGM de usuário"
    {11, largePanel, {{232088, 240791}, {245144, 252311}}},
    {11, anyMain, {{8776, 8928}}},
    // 12 "Cód. Eventos"
    {12, largePanel, {{5888, 6142}}},
    {12, anyMain, {{5888, 6142}}},
    // 13 "Monitoramento IP"
    {13, largePanel, {{1024, 1115}, {1156, 1157}, at(1164)}},
    {13, anyMain, {{1024, 1115}, {1156, 1157}, at(1164)}},
    // 14 "Ethernet"
    {14, largePanel, {{1171, 1190}, at(1192), at(1201), {1805, 1887}}},
    {14, anyMain, {{1171, 1190}, at(1192), at(1201)}},
    // 15 "GPRS"
    {15, largePanel, {{1222, 1291}, {1318, 1387}, {1476, 1484}, at(1395), {1492, 1493}, {1504, 1604}}},
    {15, gprs1201Firmware, {at(1201)}},
    {15, anyMain, {{1222, 1291}, {1318, 1387}, {1476, 1484}, at(1395), {1492, 1493}, {1504, 1604}}},
    // 16 "Atv/Dtv Programada"
    {16, largePanel, {{544, 546}, at(675), at(678), at(683), {705, 739}, {740, 772}, {3353, 3354}}},
    {16, scheduleExtrasFirmware, {{544, 546}, at(675), at(678)}},
    {16, extendedBus, {{705, 739}, at(763), {740, 772}}},
    {16, mainNotExtendedBus, {{705, 739}, {740, 772}}},
    // 17 "Fuso horário"
    {17, largePanel, {at(1792)}},
    {17, model30, {at(1492)}},
    {17, anyMain, {at(1792)}},
    // 19 "Ronda", 20 "PGM Programada", 21 "Barramento": large panel only
    {19, largePanel, {{253720, 253727}}},
    {20, largePanel, {{252824, 253258}, {253272, 253706}}},
    {21, largePanel, {{682, 684}, {8768, 8771}}},
};

// Each step is one less than the entry length because every entry starts on the previous entry's
// last address: a step of 31 gives 32-byte entries and 189 gives 190-byte entries.
constexpr std::uint32_t kEntryStepModem = 31;
constexpr std::uint32_t kEntryStepTcp = 189;

} // namespace

int configurationImageSize(ModelCode model) {
    if (catalog::isLargePanel(model)) return kLargeImageSize;
    if (model == models::kOrx330Net) return kModel52ImageSize;
    return kMainImageSize;
}

// The communicator's plan has no named ranges, so its events, devices and names transfers get
// empty plans. Placing the tail after the three leading ranges is what puts a skippedOnUpload of 5
// on the tail's second range.
WholeConfigurationPlan wholeConfigurationPlan(ModelCode model, FirmwareByte firmware) {
    if (catalog::isCommunicator(model)) return {kCommunicatorPlan, 0, {}};
    if (catalog::isLargePanel(model))
        return {kLargePanelPlan, kLargePanelSkippedOnUpload, kLargePanelNamedRanges};
    const MainTail& tail = mainTail(model);
    TransferPlan ranges = mainLeadingRanges(model, firmware);
    ranges.insert(ranges.end(), tail.tail.begin(), tail.tail.end());
    return {std::move(ranges), tail.skippedOnUpload, mainNamedRanges(model)};
}

TransferPlan namesTransferRanges(ModelCode model) {
    // Firmware 0 is passed because the named ranges do not depend on firmware. A model with no
    // names range, such as the communicator, gets an empty plan.
    const NamedRanges named = wholeConfigurationPlan(model, 0).named;
    if (!named.names) return {};
    TransferPlan ranges{*named.names};
    // Extension 1 is added only when one of these holds; extension 2 is added whenever the model's
    // named ranges carry it.
    if (catalog::isLargePanel(model) || catalog::isExtendedBus(model) ||
        catalog::hasNamesExtensionPair(model))
        ranges.push_back(*named.namesExtension1);
    if (named.namesExtension2) ranges.push_back(*named.namesExtension2);
    return ranges;
}

// With the extension pair, the image starts at extension 1 (address 1792), so the names range from
// 2048 lands at offset 256. Otherwise the image starts at the names range, or at 0 when there is
// none.
std::uint32_t namesImageBase(ModelCode model) {
    const NamedRanges named = wholeConfigurationPlan(model, 0).named;
    if (catalog::hasNamesExtensionPair(model)) return named.namesExtension1->first;
    return named.names ? named.names->first : 0;
}

// A tab with no row for the model, or an unknown tab, yields an empty plan.
TransferPlan partialPlan(ModelCode model, FirmwareByte firmware, int tabIndex, bool tcp) {
    TransferPlan ranges;
    for (const PagePiece& piece : kPagePieces)
        if (piece.tab == tabIndex && piece.applies(model, firmware))
            ranges.insert(ranges.end(), piece.ranges.begin(), piece.ranges.end());
    return splitIntoEntries(ranges, tcp);
}

// Example, TCP: {0, 239} becomes {0, 189} and {189, 239}. A one-address range such as at(553)
// gives the single entry {553, 553}, because its first end already equals last.
TransferPlan splitIntoEntries(std::span<const AddressRange> ranges, bool tcp) {
    const std::uint32_t step = tcp ? kEntryStepTcp : kEntryStepModem;
    TransferPlan entries;
    for (const AddressRange& range : ranges) {
        std::uint32_t start = range.first;
        for (;;) {
            const std::uint32_t end = std::min(start + step, range.last);
            entries.push_back({start, end});
            if (end == range.last) break;
            start = end;
        }
    }
    return entries;
}

// Example: with a plan of three ranges, first 0 and last 2 sum ranges 1 and 2, and last 9 sums all
// three.
std::uint32_t calculaTotalBytes(std::span<const AddressRange> plan, int first, int last) {
    std::uint32_t total = 0;
    for (int number = std::max(first, 1); number <= last && number <= static_cast<int>(plan.size()); ++number)
        total += plan[static_cast<std::size_t>(number - 1)].length();
    return total;
}

} // namespace vxp::link
