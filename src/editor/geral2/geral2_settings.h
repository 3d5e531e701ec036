#pragma once
// The data side of "Geral 2": sensor wiring, siren/auxiliary current and
// periodic supervision time (each one choice of a button group), and the
// two lists of Contact ID events the panel reports on opening and on
// closing, one bit per event. The lists grow with the model and, on model
// 65, with firmware 5.00.
#include "editor/core/setting_descriptor.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vxp::editor {

inline constexpr std::string_view kSensorWiring = " Ligação dos Sensores ";
inline constexpr std::string_view kOutputCurrent = " Seleção da corrente da saída sirene/auxiliar ";
inline constexpr std::string_view kSupervisionTime = " Seleção do tempo de supervisão periódica ";

// The three choices, each with the models that load and save it.
std::span<const SettingDescriptor> geral2Settings();

// The translated option texts of a choice, from the setting's minimum on.
QStringList sensorWiringTexts();
QStringList outputCurrentTexts();
QStringList supervisionTimeTexts();

// Model 65 from firmware 5.00 supervises every 80 minutes, fixed: the group
// is locked and shows that one option, which the panel keeps as 2.
bool supervisionFixed(catalog::ModelCode model, catalog::FirmwareByte firmware);
QString fixedSupervisionText();
inline constexpr int kFixedSupervisionValue = 2;

enum class EventList { Opening, Closing };

struct EventBit {
    int address;
    int bit;
    friend bool operator==(const EventBit&, const EventBit&) = default;
};

struct EventItem {
    enum class Lock {
        None,        // the operator ticks it
        AlwaysSet,   // "N/A": shown ticked and locked, saved set
        AlwaysClear, // shown unticked and locked, saved cleared
    };
    QString text;                    // translated
    std::optional<EventBit> storage; // none: not kept by the panel
    Lock lock = Lock::None;
};

// The items of a list for the model and firmware, in list order.
std::vector<EventItem> eventItems(EventList list, catalog::ModelCode model, catalog::FirmwareByte firmware);
// Older firmware has fixed event reporting: the lists are then locked.
bool eventListsEnabled(catalog::ModelCode model, catalog::FirmwareByte firmware);

// How the item shows the copy, and what saving a shown state writes.
bool eventItemTicked(const EventItem& item, const WorkingCopy& copy);
void saveEventItem(const EventItem& item, bool ticked, WorkingCopy& copy);
bool eventItemDiffers(const EventItem& item, const WorkingCopy& copy, const WorkingCopy& reference);

} // namespace vxp::editor
