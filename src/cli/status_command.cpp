/*
 * Turns the replies a StatusCollector gathered into JSON and judges whether they are complete.
 * complete() decides for each frame kind which replies must be present and fully known. toJson
 * writes model and firmware, then either the communicator keys or, for panels, the general status,
 * bypassed zones, troubles, siren and PGM outputs, plus bus devices for Novo and Large frames. A
 * missing reply or any Unknown flag becomes JSON null rather than a guess, and set flags become
 * lists of numbers or partition letters.
 */
#include "cli/status_command.h"

#include "catalog/panel_conversions.h"
#include "online/general_status_decoder.h"
#include "online/status_texts.h"

#include <QJsonArray>

#include <algorithm>

namespace vxp::cli {

using online::Flag;
using online::Flags;

namespace {

// An empty list counts as known.
bool known(const Flags& flags) {
    return std::none_of(flags.begin(), flags.end(), [](Flag f) { return f == Flag::Unknown; });
}

// The numbers of what is set; null when the panel did not report every item.
QJsonValue numbersSet(const Flags& flags, int first = 1) {
    if (!known(flags)) return QJsonValue::Null;
    QJsonArray numbers;
    for (std::size_t i = 0; i < flags.size(); ++i)
        if (flags[i] == Flag::Set) numbers.append(first + static_cast<int>(i));
    return numbers;
}

// Index 0 is partition A. Unlike numbersSet, an empty list gives null here.
QJsonValue lettersSet(const Flags& flags) {
    if (flags.empty() || !known(flags)) return QJsonValue::Null;
    QJsonArray letters;
    for (std::size_t i = 0; i < flags.size(); ++i)
        if (flags[i] == Flag::Set) letters.append(QString(QChar('A' + static_cast<int>(i))));
    return letters;
}

// Three states: null for Unknown, otherwise true or false.
QJsonValue flagValue(Flag flag) {
    return flag == Flag::Unknown ? QJsonValue(QJsonValue::Null) : QJsonValue(flag == Flag::Set);
}

template <typename T> QJsonValue valueOr(const std::optional<T>& value) {
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

const char* troubleKindName(online::TroubleKind kind) {
    switch (kind) {
    case online::TroubleKind::System:
        return "system";
    case online::TroubleKind::SensorLowBattery:
        return "sensor-low-battery";
    case online::TroubleKind::ZoneTamper:
        return "zone-tamper";
    case online::TroubleKind::ZoneShortCircuit:
        return "zone-short-circuit";
    }
    // A kind outside the switch yields an empty name.
    return "";
}

// Only Novo and Large frames carry the extra PGM outputs and bus devices keys.
bool hasExtraOutputs(online::FrameKind frame) {
    return frame == online::FrameKind::Novo || frame == online::FrameKind::Large;
}

// Every key of the general status, null where the reply (or the whole reply) is missing.
void putGeneral(QJsonObject& json, const online::GeneralStatus* status, online::FrameKind frame,
                catalog::ModelCode model) {
    // A default GeneralStatus stands in for a missing reply, so every key is still written.
    const online::GeneralStatus none;
    const online::GeneralStatus& s = status ? *status : none;
    json[QStringLiteral("armed")] = lettersSet(s.partitionsArmed);
    // Tested separately because numbersSet would turn an empty list into [] rather than null.
    json[QStringLiteral("open")] = s.zonesOpen.empty() ? QJsonValue::Null : numbersSet(s.zonesOpen);
    // A first-generation panel from firmware 3.0 reports no violated zones at all.
    const bool violatedNotReported = !s.zonesViolated.empty() && online::isFirstGeneration(frame) &&
                                     s.firmware && !online::reportsViolatedZones(*s.firmware);
    // When the firmware reports no violated zones, the key is left out altogether rather than set
    // to null.
    if (!violatedNotReported)
        json[QStringLiteral("violated")] =
            s.zonesViolated.empty() ? QJsonValue::Null : numbersSet(s.zonesViolated);
    // Voltages are converted with the model the panel reported, falling back to the one passed in.
    const catalog::ModelCode reported = s.model.value_or(model);
    const auto voltsOf = [&](const std::optional<std::uint16_t>& raw) -> QJsonValue {
        if (!raw) return QJsonValue::Null;
        return online::voltsText(online::volts(frame, reported, *raw));
    };
    json[QStringLiteral("supply")] = voltsOf(s.supplyRaw);
    json[QStringLiteral("battery")] = voltsOf(s.batteryRaw);
    json[QStringLiteral("panelClock")] = s.panelDate && s.panelTime
                                             ? QJsonValue(online::panelClockText(*s.panelDate, *s.panelTime))
                                             : QJsonValue(QJsonValue::Null);
    if (hasExtraOutputs(frame)) {
        const bool large = frame == online::FrameKind::Large;
        // Large frames write expanderPgmOn numbered from 1; Novo frames write pgmOn numbered from
        // 4, so their first set flag reads 4.
        json[large ? QStringLiteral("expanderPgmOn") : QStringLiteral("pgmOn")] =
            s.pgmOutputs.empty() ? QJsonValue::Null : numbersSet(s.pgmOutputs, large ? 1 : 4);
    }
}

// Numbers of the devices present; the large panel adds its board's receiver
// and its expanders.
QJsonValue busJson(online::FrameKind frame, const online::BusDevices& bus) {
    QJsonObject devices{{QStringLiteral("keypads"), numbersSet(bus.keypads)},
                        {QStringLiteral("receivers"), numbersSet(bus.receivers)}};
    if (frame == online::FrameKind::Large) {
        devices[QStringLiteral("boardReceiver")] = flagValue(bus.boardReceiver);
        devices[QStringLiteral("pgmExpanders")] = numbersSet(bus.pgmExpanders);
        devices[QStringLiteral("zoneExpanders")] = numbersSet(bus.zoneExpanders);
    }
    return devices;
}

// Every field is required except the violated zones.
bool generalComplete(const online::GeneralStatus& s) {
    return s.model && s.firmware && s.supplyRaw && s.batteryRaw && s.panelTime && s.panelDate &&
           !s.partitionsArmed.empty() && known(s.partitionsArmed) && known(s.zonesOpen) &&
           known(s.pgmOutputs);
}

} // namespace

// A communicator is complete with its product and IMEI alone. A panel needs a complete general
// status and a complete trouble list. The functions, bypassed zones and bus count only once their
// reply exists; an absent one does not block completion.
bool StatusCollector::complete(online::FrameKind frame) const {
    if (frame == online::FrameKind::Communicator)
        return communicator_ && communicator_->product && communicator_->imei;
    const bool busComplete =
        !bus_ ||
        (known(bus_->keypads) && known(bus_->receivers) &&
         (frame != online::FrameKind::Large ||
          (bus_->boardReceiver != Flag::Unknown && known(bus_->pgmExpanders) && known(bus_->zoneExpanders))));
    return general_ && generalComplete(*general_) && troubles_ && troubles_->complete &&
           (!functions_ || (functions_->siren != Flag::Unknown && known(functions_->pgm))) &&
           (!bypassed_ || known(bypassed_->zones)) && busComplete;
}

// The model key is the one passed in; modelText and firmware prefer what the panel itself
// reported.
QJsonObject StatusCollector::toJson(online::FrameKind frame, catalog::ModelCode model,
                                    catalog::FirmwareByte firmware,
                                    const online::PartitionSettings& partitions) const {
    QJsonObject json;
    json[QStringLiteral("model")] = model;
    json[QStringLiteral("modelText")] =
        online::modelText(frame, general_ && general_->model ? *general_->model : model);
    json[QStringLiteral("firmware")] =
        catalog::firmwareText(general_ && general_->firmware ? *general_->firmware : firmware);
    if (frame == online::FrameKind::Communicator) {
        const online::CommunicatorStatus none;
        const online::CommunicatorStatus& c = communicator_ ? *communicator_ : none;
        // The communicator's own firmware text, when present, replaces the firmware key.
        if (c.firmwareText) json[QStringLiteral("firmware")] = *c.firmwareText;
        json[QStringLiteral("gsmLevel")] = valueOr(c.gsmLevelPercent);
        json[QStringLiteral("linePresent")] = flagValue(c.linePresent);
        json[QStringLiteral("pgmOn")] = flagValue(c.pgmLamp);
        json[QStringLiteral("imei")] = valueOr(c.imei);
        return json;
    }
    json[QStringLiteral("partitioned")] = partitions.partitioned;
    putGeneral(json, general_ ? &*general_ : nullptr, frame, model);
    json[QStringLiteral("bypassed")] =
        bypassed_ ? numbersSet(bypassed_->zones) : QJsonValue(QJsonValue::Null);
    // An incomplete trouble list is written as null, never as a shorter array.
    if (troubles_ && troubles_->complete) {
        QJsonArray list;
        for (const online::Trouble& t : troubles_->troubles)
            list.append(QJsonObject{{QStringLiteral("kind"), QLatin1String(troubleKindName(t.kind))},
                                    {QStringLiteral("number"), t.number}});
        json[QStringLiteral("troubles")] = list;
    } else {
        json[QStringLiteral("troubles")] = QJsonValue::Null;
    }
    json[QStringLiteral("siren")] = functions_ ? flagValue(functions_->siren) : QJsonValue(QJsonValue::Null);
    // An empty PGM list from the functions reply is null rather than [].
    json[QStringLiteral("pgmOnMain")] =
        functions_ && !functions_->pgm.empty() ? numbersSet(functions_->pgm) : QJsonValue(QJsonValue::Null);
    // Written only for Novo and Large frames, and null when no bus reply came in.
    if (hasExtraOutputs(frame))
        json[QStringLiteral("busDevices")] = bus_ ? busJson(frame, *bus_) : QJsonValue(QJsonValue::Null);
    return json;
}

} // namespace vxp::cli
