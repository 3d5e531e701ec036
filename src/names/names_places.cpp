/*
 * Builds the per-model table of where each keypad text list lies in a names image. namesPlaces
 * picks one of two builders by layout. The large panel gets fixed offsets into its text memory,
 * followed by its device block. Every other model gets panel addresses turned into image offsets
 * by subtracting the link's names image base. Its panel name, keypad message and bus-device count
 * come from a small per-model table when the model is listed there. recordRanges then flattens a
 * table into the byte ranges a record keeps.
 */
#include "names/names_places.h"
#include "catalog/model_codes.h"

#include "link/transfer_plan.h"
#include "names/text_entry.h"

#include <algorithm>

namespace vxp::names {

namespace models = catalog::models;
namespace {

// Stored image size for layouts A and B; the large panel's size is instead the sum of its text
// memory and device block.
constexpr int kMainImageSize = 10000;

// Layouts A and B: panel addresses.
constexpr int kZonesAddress = 2048;
constexpr int kMainZonesHeld = 64;
constexpr int kUsersAddress = 3072; // the master user, then users 1..63
constexpr int kMainUsersHeld = 64;
// Users are held as the full 64 entries so the spare ones survive a round trip, while the page
// shows only the first 62.
constexpr int kMainUsersShown = 62;
constexpr int kBusDevicesAddress = 4112;
constexpr int kMainBusDevicesHeld = 16;
// The block holds 16 bus-device entries, but unless the model table says otherwise the page shows
// only 8.
constexpr int kMainBusDevicesShown = 8;
constexpr int kPanicAddress = 4624;
constexpr int kLayoutAPanics = 16;
// Layout B has 45 panic entries and a single fire entry; layout A has 16 of each plus one carried
// byte.
constexpr int kLayoutBPanics = 45;
constexpr int kLayoutAFireAddress = 4880;
constexpr int kLayoutAFires = 16;
constexpr int kLayoutBFireAddress = 5358;
constexpr int kLayoutACarriedAddress = 5136;
// In the main family the keypad message is two 12-byte halves at separate addresses, joined in
// text order.
constexpr int kKeypadPieceLength = 12;

// Layout L: offsets in the names image.
constexpr int kLargeZones = 250;
constexpr int kLargeUsersOffset = 4096;
constexpr int kLargeUsersHeld = 4096;
constexpr int kLargeUsersShown = 4000;
constexpr int kLargePanelNameOffset = 70016;
constexpr int kLargePanicOffset = 70032;
constexpr int kLargePanicsHeld = 1024;
constexpr int kLargePanicsShown = 999;
constexpr int kLargeFireOffset = 86416;
constexpr int kLargeKeypadOffset = 86432;
// The 464-byte device block divided into 16-byte entries gives 29 bus devices.
constexpr int kLargeBusDevices = kLargeDeviceBlockSize / kEntrySize;

// What only some main-family models have.
struct ModelTexts {
    catalog::ModelCode model;
    int panelNameAddress;               // 0: no panel name
    std::array<int, 2> keypadAddresses; // two 12-character halves; 0: no keypad message
    int busDevices;                     // shown and held
    const char* defaultName;
};

// A keypad pair of {0, 0} means no keypad message, and a busDevices of 0 falls back to the default
// of 8. Models absent from this table get no panel name, no keypad message and no default name.
constexpr std::array<ModelTexts, 7> kModelTexts{{
    {30, 4368, {0, 0}, 0, "ORX 330 EG"},
    {52, 4368, {0, 0}, 0, "ORX 330 NET"},
    {97, 4368, {0, 0}, 0, "ORX 315 NET"},
    {46, 4368, {0, 0}, 0, "ORX 390 Smart"},
    {49, 4368, {1792, 1808}, 0, "ORX 390 Smart"},
    {50, 4368, {1792, 1808}, 0, "ORX 390 Smart"},
    {65, 4400, {8645, 8661}, 18, "ORX 390 Smart"},
}};

// Being listed here selects layout B; any other model that is not the large one falls to layout A.
constexpr catalog::ModelCode kLayoutBModels[] = {32, 46, 49, 50, 65};
constexpr catalog::ModelCode kLargeModel = models::kOrx600;

NamesLayout layoutOf(catalog::ModelCode model) {
    // The large model is checked first, so listing it in the B table would have no effect.
    if (model == kLargeModel) return NamesLayout::L;
    return std::ranges::find(kLayoutBModels, model) != std::end(kLayoutBModels) ? NamesLayout::B
                                                                                : NamesLayout::A;
}

// Returns nullptr for models missing from the table, and every caller checks for that before
// reading a field.
const ModelTexts* modelTexts(catalog::ModelCode model) {
    const auto* it = std::ranges::find(kModelTexts, model, &ModelTexts::model);
    return it == kModelTexts.end() ? nullptr : it;
}

// The image size is 86464 + 464 = 86928 bytes. Bus devices start at kLargeTextMemorySize, so they
// lie in the device block appended after the text memory. Users hold 4096 entries (65536 bytes
// from offset 4096) but show 4000, and panic holds 1024 but shows 999.
NamesPlaces largePlaces() {
    NamesPlaces places;
    places.layout = NamesLayout::L;
    places.imageSize = kLargeTextMemorySize + kLargeDeviceBlockSize;
    places.list(NameList::PanelName) = {kLargePanelNameOffset, 1, 1};
    places.list(NameList::Zones) = {0, kLargeZones, kLargeZones};
    places.list(NameList::Users) = {kLargeUsersOffset, kLargeUsersHeld, kLargeUsersShown};
    places.list(NameList::BusDevices) = {kLargeTextMemorySize, kLargeBusDevices, kLargeBusDevices};
    places.list(NameList::Panic) = {kLargePanicOffset, kLargePanicsHeld, kLargePanicsShown};
    places.list(NameList::Fire) = {kLargeFireOffset, 1, 1};
    // The large panel keeps its keypad message as one piece of the full message length.
    places.keypadMessage = {{kLargeKeypadOffset, kKeypadMessageLength}};
    return places;
}

NamesPlaces mainPlaces(catalog::ModelCode model) {
    const int base = static_cast<int>(link::namesImageBase(model));
    // The names image starts at the link's base address for the model, so a panel address minus
    // that base is its offset in the image.
    const auto at = [base](int address) { return address - base; };
    const ModelTexts* texts = modelTexts(model);
    const bool layoutB = layoutOf(model) == NamesLayout::B;

    NamesPlaces places;
    places.layout = layoutB ? NamesLayout::B : NamesLayout::A;
    places.imageSize = kMainImageSize;
    // A model without a name of its own still shows the (empty) name row.
    places.list(NameList::PanelName) = {0, 0, 1};
    // Only a table row with a nonzero address replaces the empty default. A held count of 0 keeps
    // the row out of recordRanges, so no bytes are read or written for it.
    if (texts && texts->panelNameAddress)
        places.list(NameList::PanelName) = {at(texts->panelNameAddress), 1, 1};
    // Held stays at 64 even when the catalog counts fewer zones, so unshown zone names are kept.
    // Shown is capped at 64 even when it counts more.
    places.list(NameList::Zones) = {at(kZonesAddress), kMainZonesHeld,
                                    std::min(catalog::zoneCount(model), kMainZonesHeld)};
    places.list(NameList::Users) = {at(kUsersAddress), kMainUsersHeld, kMainUsersShown};
    // More bus devices than the block holds run on past its end, so the
    // record holds whichever reaches further.
    const int busShown = texts && texts->busDevices ? texts->busDevices : kMainBusDevicesShown;
    // With the default, held is max(8, 16) = 16 and 8 are shown; with the table's 18, held and
    // shown are both 18.
    places.list(NameList::BusDevices) = {at(kBusDevicesAddress), std::max(busShown, kMainBusDevicesHeld),
                                         busShown};
    if (layoutB) {
        places.list(NameList::Panic) = {at(kPanicAddress), kLayoutBPanics, kLayoutBPanics};
        places.list(NameList::Fire) = {at(kLayoutBFireAddress), 1, 1};
    } else {
        places.list(NameList::Panic) = {at(kPanicAddress), kLayoutAPanics, kLayoutAPanics};
        places.list(NameList::Fire) = {at(kLayoutAFireAddress), kLayoutAFires, kLayoutAFires};
        places.carried = {{at(kLayoutACarriedAddress), 1}};
    }
    // Only the first address is tested; the table sets both halves or neither.
    if (texts && texts->keypadAddresses[0])
        for (int address : texts->keypadAddresses)
            places.keypadMessage.push_back({at(address), kKeypadPieceLength});
    return places;
}

} // namespace

// The layout alone chooses the builder; the large model never reaches mainPlaces.
NamesPlaces namesPlaces(catalog::ModelCode model) {
    return layoutOf(model) == NamesLayout::L ? largePlaces() : mainPlaces(model);
}

// Each list with entries contributes held × 16 bytes; for example, main-family users give 64 × 16
// = 1024 bytes. The keypad pieces and carried ranges follow, in that order.
std::vector<ByteRange> NamesPlaces::recordRanges() const {
    std::vector<ByteRange> ranges;
    for (const EntryList& entries : lists)
        if (entries.held > 0) ranges.push_back({entries.offset, entries.held * kEntrySize});
    ranges.insert(ranges.end(), keypadMessage.begin(), keypadMessage.end());
    ranges.insert(ranges.end(), carried.begin(), carried.end());
    return ranges;
}

QString defaultPanelName(catalog::ModelCode model) {
    // The large model's name is fixed here because it has no row in the model table; unlisted
    // models get an empty QString.
    if (model == kLargeModel) return QStringLiteral("ORX 600");
    const ModelTexts* texts = modelTexts(model);
    return texts ? QString::fromUtf8(texts->defaultName) : QString();
}

} // namespace vxp::names
