/*
 * Turns decoded panel values into display text. Model names come from per-frame tables, falling
 * back to a hex code. Raw supply readings become volts on a per-model scale. Clock and date
 * numbers become zero-padded strings. calendarDate and firmwareTextAtLeast provide the date and
 * firmware checks the frames and commands rely on.
 */
#include "online/status_texts.h"
#include "catalog/model_codes.h"

#include "catalog/panel_conversions.h"
#include "online/communicator_decoder.h"

#include <cmath>

namespace vxp::online {

namespace models = catalog::models;
namespace {

struct ModelName {
    catalog::ModelCode model;
    const char* name;
};

constexpr ModelName kFirstGenerationNames[] = {
    {8, "ORX 310 RF"},  {16, "ORX 320"}, {24, "ORX 330"},     {30, "ORX 330 E/EG"}, {32, "ORX 340"},
    {46, "ORX 345 EG"}, {48, "ORX 350"}, {49, "ORX 325 E3G"}, {50, "ORX 330 E3G"},  {97, "ORX 315 NET"},
};
constexpr ModelName kNovoNames[] = {
    {8, "ORX 310 RF"}, {30, "ORX 330 EG"}, {48, "ORX 350"}, {65, "VX 480 RF"}};

template <std::size_t N> const char* nameIn(const ModelName (&table)[N], catalog::ModelCode model) {
    for (const ModelName& entry : table)
        if (entry.model == model) return entry.name;
    return nullptr;
}

const char* knownName(FrameKind frame, catalog::ModelCode model) {
    switch (frame) {
    case FrameKind::Orx330Net:
        if (model == models::kOrx330Net) return "ORX 330 NET";
        // Any other model on this frame is looked up in the first-generation table.
        [[fallthrough]];
    case FrameKind::Standard:
        return nameIn(kFirstGenerationNames, model);
    case FrameKind::Novo:
        return nameIn(kNovoNames, model);
    case FrameKind::Large:
        return model == models::kOrx600 ? "ORX 600" : nullptr;
    case FrameKind::Communicator:
        return model == kCommunicatorProduct ? "GPRS 700 MX" : nullptr;
    }
    return nullptr;
}

// Pads to at least two digits; a wider value such as 2024 is kept whole.
QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

constexpr double kVoltsPerStep = 0.01642;
constexpr double kLowScaleVoltsPerStep = 0.01492;

// On the first generation three models use the lower scale; on other frames only one does.
bool usesLowScale(FrameKind frame, catalog::ModelCode model) {
    if (isFirstGeneration(frame))
        return model == models::kOrx330E || model == models::kOrx345Eg || model == models::kOrx315Net;
    return model == models::kOrx330E;
}

} // namespace

QString modelText(FrameKind frame, catalog::ModelCode model) {
    if (const char* name = knownName(frame, model)) return QString::fromLatin1(name);
    if (frame == FrameKind::Communicator) return {};
    // An unknown model shows as "ORX " plus its code in two uppercase hex digits, so 0x2A gives
    // "ORX 2A". The communicator gets an empty string instead.
    return QStringLiteral("ORX ") + QStringLiteral("%1").arg(model, 2, 16, QLatin1Char('0')).toUpper();
}

double volts(FrameKind frame, catalog::ModelCode model, std::uint16_t raw) {
    // Raw 800 on the normal scale gives 13.136 V.
    return raw * (usesLowScale(frame, model) ? kLowScaleVoltsPerStep : kVoltsPerStep);
}

QString voltsText(double value) {
    // Zero or negative values return early, which also keeps log10 away from zero.
    if (value <= 0) return QStringLiteral("0.00 V");
    const double digitsBeforePoint = std::floor(std::log10(std::fabs(value))) + 1;
    const double scale = std::pow(10.0, 4 - digitsBeforePoint);
    // Rounds to four significant digits before printing two decimals. 13.136 has two digits before
    // the point, so the scale is 100 and the text is "13.14 V".
    const double rounded = std::round(value * scale) / scale;
    return QString::number(rounded, 'f', 2) + QStringLiteral(" V");
}

QString panelTimeText(const PanelTime& time) {
    return twoDigits(time.hour) + QChar(':') + twoDigits(time.minute);
}

QString panelDateText(const PanelDate& date) {
    return twoDigits(date.day) + QChar('/') + twoDigits(date.month) + QChar('/') +
           QStringLiteral("%1").arg(date.year, 4, 10, QLatin1Char('0'));
}

QString panelClockText(const PanelDate& date, const PanelTime& time) {
    // Produces year-month-dayThour:minute with zero padding, such as "2000-00-00T24:00" for a
    // reset clock read as-is.
    return QStringLiteral("%1-%2-%3T%4")
        .arg(date.year, 4, 10, QLatin1Char('0'))
        .arg(twoDigits(date.month), twoDigits(date.day), panelTimeText(time));
}

std::optional<QDate> calendarDate(const PanelDate& date) {
    const QDate day(date.year, date.month, date.day);
    // Numbers that make no date, such as 00/00/00, yield nothing.
    return day.isValid() ? std::optional(day) : std::nullopt;
}

bool firmwareTextAtLeast(catalog::FirmwareByte firmware, QStringView version) {
    // A plain character-by-character comparison of the texts, so "1.60" passes against "1.50" and
    // "1.20" does not.
    return QStringView(catalog::firmwareText(firmware)).compare(version) >= 0;
}

} // namespace vxp::online
