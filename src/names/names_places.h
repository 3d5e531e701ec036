#pragma once
// Where a panel keeps each of its keypad texts inside a names image, per
// model: the zone, user, bus-device, panel-name, wireless panic and fire
// lists, the keypad message and the bytes carried along untouched. Every
// other part of the names code works from this one table, so reading and
// writing a names image can never disagree about a place.
#include "catalog/model_catalog.h"

#include <QString>

#include <array>
#include <vector>

namespace vxp::names {

// A: every model not named below; B: 32 46 49 50 65; L: the large panel 37.
enum class NamesLayout { A, B, L };

enum class NameList { PanelName, Zones, Users, BusDevices, Panic, Fire };
inline constexpr std::array kNameLists{NameList::PanelName,  NameList::Zones, NameList::Users,
                                       NameList::BusDevices, NameList::Panic, NameList::Fire};

// Every name is a 16-byte entry of the image.
inline constexpr int kEntrySize = 16;

// A list of entries: where its first entry lies in the names image, how many
// entries a names record holds (whole panel ranges, shown or not) and how many
// of them the page shows. A list the model lacks holds none.
struct EntryList {
    int offset = 0;
    int held = 0;
    int shown = 0;
};

struct ByteRange {
    int offset = 0;
    int length = 0;
    friend bool operator==(const ByteRange&, const ByteRange&) = default;
};

struct NamesPlaces {
    NamesLayout layout = NamesLayout::A;
    int imageSize = 0; // bytes of a stored names image
    std::array<EntryList, kNameLists.size()> lists{};
    std::vector<ByteRange> keypadMessage; // its pieces in text order; empty when not kept
    std::vector<ByteRange> carried;       // bytes kept as they are, never shown

    const EntryList& list(NameList which) const { return lists[static_cast<std::size_t>(which)]; }
    EntryList& list(NameList which) { return lists[static_cast<std::size_t>(which)]; }
    bool hasPanelName() const { return list(NameList::PanelName).held > 0; }
    // Every byte a names record holds: the lists, the keypad message and the
    // carried bytes.
    std::vector<ByteRange> recordRanges() const;
};

NamesPlaces namesPlaces(catalog::ModelCode model);

// Bytes of the large panel's text memory, followed in its stored names image
// by the bus-device block.
inline constexpr int kLargeTextMemorySize = 86464;
inline constexpr int kLargeDeviceBlockSize = 464;

// The name the panel shows for itself when none is stored; empty for models
// without one.
QString defaultPanelName(catalog::ModelCode model);

} // namespace vxp::names
