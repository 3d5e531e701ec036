#include "cli/status_command.h"

#include "catalog/panel_conversions.h"
#include "online/status_texts.h"

#include <QJsonArray>

namespace vxp::cli {

using online::Flag;
using online::Flags;

namespace {

QJsonArray numbersSet(const Flags& flags, int first = 1) {
    QJsonArray numbers;
    for (std::size_t i = 0; i < flags.size(); ++i)
        if (flags[i] == Flag::Set) numbers.append(first + static_cast<int>(i));
    return numbers;
}

QJsonArray lettersSet(const Flags& flags) {
    QJsonArray letters;
    for (std::size_t i = 0; i < flags.size(); ++i)
        if (flags[i] == Flag::Set) letters.append(QString(QChar('A' + static_cast<int>(i))));
    return letters;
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
    return "";
}

void putGeneral(QJsonObject& json, const online::GeneralStatus& status, online::FrameKind frame,
                catalog::ModelCode model) {
    json[QStringLiteral("armed")] = lettersSet(status.partitionsArmed);
    json[QStringLiteral("open")] = numbersSet(status.zonesOpen);
    if (!status.zonesViolated.empty() && status.zonesViolated.front() != Flag::Unknown)
        json[QStringLiteral("violated")] = numbersSet(status.zonesViolated);
    const catalog::ModelCode reported = status.model.value_or(model);
    if (status.supplyRaw) json[QStringLiteral("supply")] = online::voltsText(online::volts(frame, reported, *status.supplyRaw));
    if (status.batteryRaw)
        json[QStringLiteral("battery")] = online::voltsText(online::volts(frame, reported, *status.batteryRaw));
    if (status.panelDate && status.panelTime)
        json[QStringLiteral("panelClock")] =
            QDateTime(*status.panelDate, *status.panelTime).toString(QStringLiteral("yyyy-MM-ddTHH:mm"));
    const bool large = frame == online::FrameKind::Large;
    if (!status.pgmOutputs.empty())
        json[large ? QStringLiteral("expanderPgmOn") : QStringLiteral("pgmOn")] =
            numbersSet(status.pgmOutputs, large ? 1 : 4);
}

} // namespace

QJsonObject StatusCollector::toJson(online::FrameKind frame, catalog::ModelCode model,
                                    catalog::FirmwareByte firmware,
                                    const online::PartitionSettings& partitions) const {
    QJsonObject json;
    json[QStringLiteral("model")] = model;
    json[QStringLiteral("modelText")] = online::modelText(frame, general_ && general_->model ? *general_->model : model);
    json[QStringLiteral("firmware")] = catalog::firmwareText(firmware);
    if (frame != online::FrameKind::Communicator) json[QStringLiteral("partitioned")] = partitions.partitioned;
    if (general_) putGeneral(json, *general_, frame, model);
    if (bypassed_) json[QStringLiteral("bypassed")] = numbersSet(bypassed_->zones);
    if (troubles_) {
        QJsonArray list;
        for (const online::Trouble& t : troubles_->troubles)
            list.append(QJsonObject{{QStringLiteral("kind"), QLatin1String(troubleKindName(t.kind))},
                                    {QStringLiteral("number"), t.number}});
        json[QStringLiteral("troubles")] = list;
    }
    if (functions_) {
        if (functions_->siren != Flag::Unknown) json[QStringLiteral("siren")] = functions_->siren == Flag::Set;
        json[QStringLiteral("pgmOnMain")] = numbersSet(functions_->pgm);
    }
    if (bus_)
        json[QStringLiteral("busDevices")] = QJsonObject{{QStringLiteral("keypads"), numbersSet(bus_->keypads)},
                                                         {QStringLiteral("receivers"), numbersSet(bus_->receivers)}};
    if (communicator_) {
        if (communicator_->firmwareText) json[QStringLiteral("firmware")] = *communicator_->firmwareText;
        if (communicator_->gsmLevelPercent) json[QStringLiteral("gsmLevel")] = *communicator_->gsmLevelPercent;
        if (communicator_->linePresent != Flag::Unknown)
            json[QStringLiteral("linePresent")] = communicator_->linePresent == Flag::Set;
        if (communicator_->pgmLamp != Flag::Unknown) json[QStringLiteral("pgmOn")] = communicator_->pgmLamp == Flag::Set;
        if (communicator_->imei) json[QStringLiteral("imei")] = *communicator_->imei;
    }
    return json;
}

} // namespace vxp::cli
