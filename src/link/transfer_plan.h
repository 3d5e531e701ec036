#pragma once
// Which panel memory a transfer moves: the whole-configuration plan of each
// model with its named ranges (devices, events, names), the single-page plans
// of the configuration editor's tabs, and the size of the configuration image
// that holds all of it.
//
// Every range is inclusive. Single-page ranges are cut into entries of one
// command each; consecutive entries of a range share one address (the panel
// firmware expects that layout).
#include "catalog/model_catalog.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vxp::link {

struct AddressRange {
    std::uint32_t first = 0;
    std::uint32_t last = 0;

    std::uint32_t length() const { return last - first + 1; }
    bool contains(std::uint32_t address) const { return address >= first && address <= last; }
    friend bool operator==(const AddressRange&, const AddressRange&) = default;
};

using TransferPlan = std::vector<AddressRange>;

struct NamedRanges {
    std::optional<AddressRange> devices;
    std::optional<AddressRange> eventPointer;
    std::optional<AddressRange> events;
    std::optional<AddressRange> names;
    std::optional<AddressRange> namesExtension1;
    std::optional<AddressRange> namesExtension2;
};

struct WholeConfigurationPlan {
    TransferPlan ranges;
    int skippedOnUpload = 0; // range number counted from 1; 0 = none
    NamedRanges named;
};

// Bytes of the configuration image: 9215 for the main family and the
// communicator, 9490 for model 52 (its plan reaches address 9489), 254241 for
// the large panel.
int configurationImageSize(catalog::ModelCode model);

WholeConfigurationPlan wholeConfigurationPlan(catalog::ModelCode model, catalog::FirmwareByte firmware);

// Ranges of a names transfer in walk order: the names range, then names
// extension 1 (models 37, 52, 65) or extensions 1 and 2 (models 49, 50).
TransferPlan namesTransferRanges(catalog::ModelCode model);
// Panel address of the first byte of the names image.
std::uint32_t namesImageBase(catalog::ModelCode model);
// The large panel keeps names extension 1 in a second names image from here.
inline constexpr std::uint32_t kSecondNamesBase = 254241;

// Plan of one editor page (tab index 1..21), already cut into entries; empty
// for a tab the model does not have.
TransferPlan partialPlan(catalog::ModelCode model, catalog::FirmwareByte firmware, int tabIndex, bool tcp);
// Cuts each range into entries of 32 bytes (modem, serial) or 190 bytes (TCP),
// each starting on the previous entry's last address; the last entry of a
// range ends on the range's end.
TransferPlan splitIntoEntries(std::span<const AddressRange> ranges, bool tcp);

// Sum of the lengths of ranges first..last, counted from 1; numbers outside
// the plan are ignored.
std::uint32_t calculaTotalBytes(std::span<const AddressRange> plan, int first, int last);

} // namespace vxp::link
