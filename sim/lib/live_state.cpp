/*
 * Moves the simulated panel's live state on for each status or command request, and builds a
 * starting state from a text script. Commands dispatch on the request code to helpers that check
 * the payload before touching the state, so a NotUnderstood result leaves the state as it was.
 * Each script line's key is looked up in a table of setters, and each setter parses the value and
 * writes one field or nibble. The first bad line ends the parse with a message that names the
 * line.
 */
#include "live_state.h"

#include "catalog/panel_conversions.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <type_traits>
#include <vector>

namespace vxp::sim {
namespace {

// Reads the byte as unsigned, so values of 0x80 and above do not come out negative. Callers check
// the payload size first.
std::uint8_t byteAt(const QByteArray& bytes, qsizetype index) {
    return static_cast<std::uint8_t>(bytes[index]);
}

// ------------------------------------------------------------------ commands

// Partitions the arm request names: the Novo panel takes a mask (bits 4-7 ask
// for the stay arming of A-D, the same partitions), the large panel a mask of
// A-H, the others a target (0 = A and B, 1 = A, 2 = B).
std::optional<std::uint8_t> armSelection(catalog::ModelCode model, std::uint8_t value) {
    // The large panel's value is already a mask of partitions A-H.
    if (catalog::isLargePanel(model)) return value;
    // Model 65 folds the stay bits onto the same partitions. For example, 0x21 gives (0x21 | 0x02)
    // & 0x0F = 0x03, which is A and B.
    if (model == 65) return static_cast<std::uint8_t>((value | value >> 4) & 0x0F);
    switch (value) {
    case 0:
        return 0x03;
    case 1:
        return 0x01;
    case 2:
        return 0x02;
    // Any target above 2 is not understood.
    default:
        return std::nullopt;
    }
}

// The panel disarms the named partitions when one of them is armed, and arms
// them otherwise, unless a zone is open and not bypassed.
CommandResult armOrDisarm(LiveState& state, const PanelIdentity& panel, const QByteArray& payload) {
    if (payload.size() != 1) return CommandResult::NotUnderstood;
    const auto selection = armSelection(panel.model, byteAt(payload, 0));
    if (!selection) return CommandResult::NotUnderstood;
    // Any overlap with the armed partitions disarms the whole selection. With armed 0x01 and
    // selection 0x03, the result is 0x00.
    if (state.armedPartitions & *selection) {
        state.armedPartitions &= static_cast<std::uint8_t>(~*selection);
        return CommandResult::Done;
    }
    // A zone that is open but bypassed does not block arming.
    if ((state.openZones & ~state.bypassedZones).any()) return CommandResult::Refused;
    state.armedPartitions |= *selection;
    return CommandResult::Done;
}

// BCD byte to number: 0x59 gives 59, and 0x5A is rejected.
std::optional<int> fromBcd(std::uint8_t byte) {
    const int tens = byte >> 4;
    const int units = byte & 0x0F;
    if (tens > 9 || units > 9) return std::nullopt;
    return tens * 10 + units;
}

// Year - 2000, month, day, hour, minute, second, weekday, each in BCD.
CommandResult setClock(LiveState& state, const QByteArray& payload, const QDateTime& now) {
    // Seven bytes are required, but only the first six are read.
    if (payload.size() != 7) return CommandResult::NotUnderstood;
    int values[6] = {};
    for (int i = 0; i < 6; ++i) {
        const auto value = fromBcd(byteAt(payload, i));
        if (!value) return CommandResult::NotUnderstood;
        values[i] = *value;
    }
    // QDate and QTime become invalid for out-of-range fields such as month 13 or hour 24, and the
    // validity check catches them.
    const QDateTime panelTime(QDate(2000 + values[0], values[1], values[2]),
                              QTime(values[3], values[4], values[5]));
    if (!panelTime.isValid()) return CommandResult::NotUnderstood;
    // Only the offset is kept, so the panel clock keeps running with the wall clock. Setting
    // 12:00:30 at 12:00:00 stores 30.
    state.clockOffsetSeconds = now.secsTo(panelTime);
    return CommandResult::Done;
}

// Functions of request 0x19: 16 only reads; 64 silences the siren; 96, 128
// and 192 switch PGM 1, 2 and 3 over.
CommandResult runFunction(LiveState& state, const QByteArray& payload) {
    if (payload.size() != 1) return CommandResult::NotUnderstood;
    switch (byteAt(payload, 0)) {
    // Function 16 changes nothing but is still Done, so the caller sends a status reply.
    case 16:
        break;
    case 64:
        state.siren = false;
        break;
    case 96:
        state.pgm.flip(1);
        break;
    case 128:
        state.pgm.flip(2);
        break;
    case 192:
        state.pgm.flip(3);
        break;
    default:
        return CommandResult::NotUnderstood;
    }
    return CommandResult::Done;
}

CommandResult setBypass(LiveState& state, const PanelIdentity& panel, const QByteArray& payload) {
    if (payload.size() != zoneBitmapLength(panel.model)) return CommandResult::NotUnderstood;
    // The bitmap replaces the bypass set rather than adding to it. Bits are read low bit first: a
    // first byte of 0x05 bypasses zones 1 and 3.
    state.bypassedZones.reset();
    for (int zone = 0; zone < payload.size() * 8; ++zone)
        state.bypassedZones[zone] = byteAt(payload, zone / 8) >> zone % 8 & 1;
    return CommandResult::Done;
}

// Request 0x1E switches an output over (its state byte is always 0). The
// communicator takes the new state of its one output instead; Novo panels
// before firmware 1.50 take a mask of PGM 4-19; the large panel numbers its
// expander outputs 1-16 and its wireless outputs 17-31, which report nothing.
CommandResult switchPgm(LiveState& state, const PanelIdentity& panel, const QByteArray& payload) {
    if (catalog::isCommunicator(panel.model)) {
        if (payload.size() != 1) return CommandResult::NotUnderstood;
        // The communicator takes the state directly rather than switching it over.
        state.pgm[1] = byteAt(payload, 0) != 0;
        return CommandResult::Done;
    }
    if (payload.size() != 2) return CommandResult::NotUnderstood;
    // The firmware is compared as text. Payload bit b switches PGM 4 + b, so bit 0 of byte 0 is
    // PGM 4 and bit 7 of byte 1 is PGM 19.
    if (panel.model == 65 && catalog::firmwareText(panel.firmware) < QLatin1String("1.50")) {
        for (int bit = 0; bit < 16; ++bit)
            if (byteAt(payload, bit / 8) >> bit % 8 & 1) state.pgm.flip(4 + bit);
        return CommandResult::Done;
    }
    // On the remaining models the first byte numbers the output and the second byte is not read.
    const int output = byteAt(payload, 0);
    if (catalog::isLargePanel(panel.model)) {
        // Outputs 1-16 switch a bit of expanderPgm (output 3 flips bit 2). Outputs 17-31 are Done
        // with no change.
        if (output >= 1 && output <= 16) state.expanderPgm ^= static_cast<std::uint16_t>(1 << (output - 1));
        return output >= 1 && output <= 31 ? CommandResult::Done : CommandResult::NotUnderstood;
    }
    // pgm holds 20 bits, so outputs 1-19 are accepted.
    if (output < 1 || output >= static_cast<int>(state.pgm.size())) return CommandResult::NotUnderstood;
    state.pgm.flip(output);
    return CommandResult::Done;
}

void advanceDownload(LiveState& state) {
    // Progress moves only after a download has started, and it stops at 100. With step 30 it goes
    // 0, 30, 60, 90, 100.
    if (state.downloadPercent && *state.downloadPercent < 100)
        state.downloadPercent = std::min(100, *state.downloadPercent + state.downloadStep);
}

} // namespace

// 32 bytes cover all 256 zones of kMaxZones.
int zoneBitmapLength(catalog::ModelCode model) {
    if (catalog::isLargePanel(model)) return 32;
    return catalog::isExtendedBus(model) ? 8 : 6;
}

CommandResult applyCommand(LiveState& state, const PanelIdentity& panel, std::uint8_t command,
                           const QByteArray& payload, const QDateTime& now) {
    // Cases that break end as Done, so reads and unknown codes still get a status reply.
    switch (command) {
    case 0x16:
        return armOrDisarm(state, panel, payload);
    case 0x18:
        return setClock(state, payload, now);
    case 0x19:
        return runFunction(state, payload);
    case 0x1B:
        return setBypass(state, panel, payload);
    case 0x1C:
        state.violatedZones.reset();
        break;
    // On the panels 0x1D is a read and changes nothing.
    case 0x1D: // the communicator's line switch; the panels' read of the bypassed zones
        if (catalog::isCommunicator(panel.model)) {
            if (payload.size() != 1) return CommandResult::NotUnderstood;
            state.lineSwitched = byteAt(payload, 0) != 0;
        }
        break;
    case 0x1E:
        return switchPgm(state, panel, payload);
    case 0x22:
        // The scan moves the pending devices onto the bus and empties the pending set, so a second
        // scan adds nothing.
        state.busDevices |= state.foundByScan;
        state.foundByScan = 0;
        break;
    case 0x24:
        // A new download resets the progress to 0 but keeps downloadStep and downloadFails.
        state.downloadPercent = 0;
        break;
    case 0x25:
        advanceDownload(state);
        break;
    default: // reads: troubles, status, communicator status, bus devices
        break;
    }
    return CommandResult::Done;
}

std::uint8_t downloadProgressByte(const LiveState& state) {
    if (!state.downloadPercent) return 0;
    // A failing download shows its percent until it reaches 100, and only then reports 255.
    if (*state.downloadPercent >= 100 && state.downloadFails) return 255;
    return static_cast<std::uint8_t>(*state.downloadPercent);
}

// ------------------------------------------------------------------ script
namespace {

// Takes decimal, or hexadecimal after "0x", ignoring surrounding blanks: " 0x1F " gives 31. Text
// that cannot be parsed, or a value outside minimum..maximum, gives nullopt.
std::optional<int> numberIn(const QString& text, int minimum, int maximum) {
    const QString number = text.trimmed();
    const bool hex = number.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    bool ok = false;
    const int value = hex ? number.mid(2).toInt(&ok, 16) : number.toInt(&ok, 10);
    if (!ok || value < minimum || value > maximum) return std::nullopt;
    return value;
}

// "3, 5-8" -> 3 5 6 7 8; an empty text is an empty list.
std::optional<std::vector<int>> listIn(const QString& text, int minimum, int maximum) {
    std::vector<int> numbers;
    // Empty items are skipped, so "3,,5" reads as "3,5". A single number is the range n-n, because
    // front and back are then the same item.
    for (const QString& item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList bounds = item.split(QLatin1Char('-'));
        // "1-2-3" is rejected, and so is a reversed range such as "8-5".
        if (bounds.size() > 2) return std::nullopt;
        const auto first = numberIn(bounds.front(), minimum, maximum);
        const auto last = numberIn(bounds.back(), minimum, maximum);
        if (!first || !last || *last < *first) return std::nullopt;
        for (int n = *first; n <= *last; ++n)
            numbers.push_back(n);
    }
    return numbers;
}

std::optional<bool> switchIn(const QString& text, const char* on, const char* off) {
    // The word is lower-cased first, so "ON" matches "on".
    const QString word = text.trimmed().toLower();
    if (word == QLatin1String(on)) return true;
    if (word == QLatin1String(off)) return false;
    return std::nullopt;
}

// Sets bit n - bitOfZero for every listed n of first..last.
template <std::size_t N>
bool setList(std::bitset<N>& bits, const QString& text, int first, int last, int bitOfZero) {
    const auto numbers = listIn(text, first, last);
    if (!numbers) return false;
    // A bad list returns before the reset and leaves the bits alone. A good list replaces the
    // whole set, so an empty value clears it.
    bits.reset();
    for (const int n : *numbers)
        bits.set(static_cast<std::size_t>(n - bitOfZero));
    return true;
}

// Items 1..N listed in the text, item n at bit n - 1 of the field.
template <std::size_t N, typename Field> bool setNumbered(Field& field, const QString& text) {
    std::bitset<N> bits;
    // setNumbered<4> with "1,3" sets bits 0 and 2, giving 5.
    if (!setList(bits, text, 1, static_cast<int>(N), 1)) return false;
    field = static_cast<Field>(bits.to_ulong());
    return true;
}

bool setZones(std::bitset<kMaxZones>& zones, const QString& text) {
    return setList(zones, text, 1, kMaxZones, 1);
}

template <typename Field, typename Value> bool assign(Field& field, const std::optional<Value>& value) {
    // The field is written only when a value was parsed, so a bad value leaves it unchanged.
    if (value) field = *value;
    return value.has_value();
}

bool setNumber(auto& field, const QString& text, int minimum, int maximum) {
    const auto value = numberIn(text, minimum, maximum);
    // The caller's range keeps the value inside the field's type, for example 0-65535 for a 16-bit
    // field.
    if (value) field = static_cast<std::remove_reference_t<decltype(field)>>(*value);
    return value.has_value();
}

// Bus devices: keypads in the low nibble, receivers in the high one.
bool setDevices(std::uint8_t& devices, const QString& text, int shift) {
    std::bitset<4> present;
    if (!setList(present, text, 1, 4, 1)) return false;
    // Only the nibble at `shift` is replaced. Shift 4 with "1,2" sets bits 4 and 5 and keeps the
    // keypad bits.
    devices = static_cast<std::uint8_t>((devices & ~(0x0F << shift)) | present.to_ulong() << shift);
    return true;
}

using Setter = std::function<bool(LiveState&, const QString&)>;

const std::vector<std::pair<QString, Setter>>& setters() {
    // The table is built once, on the first call, and searched by key.
    static const std::vector<std::pair<QString, Setter>> table{
        {"armed",
         [](LiveState& s, const QString& v) {
             // Letters separated by commas, in any case: "a, c" gives 0x05, and an empty value
             // clears all partitions.
             std::uint8_t armed = 0;
             for (const QString& letter : v.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                 const QString name = letter.trimmed().toUpper();
                 if (name.size() != 1 || name[0] < QLatin1Char('A') || name[0] > QLatin1Char('H'))
                     return false;
                 armed |= static_cast<std::uint8_t>(1 << (name[0].unicode() - 'A'));
             }
             s.armedPartitions = armed;
             return true;
         }},
        {"open", [](LiveState& s, const QString& v) { return setZones(s.openZones, v); }},
        {"violated", [](LiveState& s, const QString& v) { return setZones(s.violatedZones, v); }},
        {"bypassed", [](LiveState& s, const QString& v) { return setZones(s.bypassedZones, v); }},
        {"low-battery", [](LiveState& s, const QString& v) { return setZones(s.lowBatteryZones, v); }},
        {"tamper", [](LiveState& s, const QString& v) { return setZones(s.tamperedZones, v); }},
        {"short", [](LiveState& s, const QString& v) { return setZones(s.shortedZones, v); }},
        {"troubles", [](LiveState& s, const QString& v) { return setList(s.troubles, v, 0, 55, 0); }},
        {"siren", [](LiveState& s, const QString& v) { return assign(s.siren, switchIn(v, "on", "off")); }},
        {"pgm", [](LiveState& s, const QString& v) { return setList(s.pgm, v, 1, 19, 0); }},
        {"expander-pgm", [](LiveState& s, const QString& v) { return setNumbered<16>(s.expanderPgm, v); }},
        {"keypads", [](LiveState& s, const QString& v) { return setDevices(s.busDevices, v, 0); }},
        {"receivers",
         [](LiveState& s, const QString& v) {
             // Receivers 1-4 go to the high nibble of busDevices and 5-8 go to moreReceivers.
             // "2,6" sets busDevices bit 5 and moreReceivers bit 1.
             std::uint8_t present = 0;
             if (!setNumbered<8>(present, v)) return false;
             s.busDevices = static_cast<std::uint8_t>((s.busDevices & 0x0F) | (present & 0x0F) << 4);
             s.moreReceivers = static_cast<std::uint8_t>(present >> 4);
             return true;
         }},
        {"cpu-receiver",
         [](LiveState& s, const QString& v) { return assign(s.cpuReceiver, switchIn(v, "on", "off")); }},
        {"pgm-expanders", [](LiveState& s, const QString& v) { return setNumbered<4>(s.pgmExpanders, v); }},
        {"zone-expanders",
         [](LiveState& s, const QString& v) { return setNumbered<12>(s.zoneExpanders, v); }},
        {"scan-keypads", [](LiveState& s, const QString& v) { return setDevices(s.foundByScan, v, 0); }},
        {"scan-receivers", [](LiveState& s, const QString& v) { return setDevices(s.foundByScan, v, 4); }},
        {"supply", [](LiveState& s, const QString& v) { return setNumber(s.supplyRaw, v, 0, 65535); }},
        {"battery", [](LiveState& s, const QString& v) { return setNumber(s.batteryRaw, v, 0, 65535); }},
        {"download",
         [](LiveState& s, const QString& v) { return assign(s.downloadPercent, numberIn(v, 0, 100)); }},
        {"download-step",
         [](LiveState& s, const QString& v) { return setNumber(s.downloadStep, v, 1, 100); }},
        {"download-result",
         [](LiveState& s, const QString& v) {
             // "fail" sets downloadFails and "ok" clears it.
             const auto ok = switchIn(v, "ok", "fail");
             if (ok) s.downloadFails = !*ok;
             return ok.has_value();
         }},
        {"digital-input",
         [](LiveState& s, const QString& v) { return assign(s.digitalInput, switchIn(v, "on", "off")); }},
        {"gsm", [](LiveState& s, const QString& v) { return setNumber(s.gsmLevel, v, 0, 255); }},
        {"line", [](LiveState& s,
                    const QString& v) { return assign(s.linePresent, switchIn(v, "present", "absent")); }},
        {"line-switch",
         [](LiveState& s, const QString& v) { return assign(s.lineSwitched, switchIn(v, "on", "off")); }},
    };
    return table;
}

} // namespace

std::variant<LiveState, QString> parseLiveScript(const QString& script) {
    // A key of lower-case letters and dashes, then "=" or ":". Everything after the separator is
    // the value.
    static const QRegularExpression line(QStringLiteral(R"(^\s*([a-z-]+)\s*[=:](.*)$)"));
    LiveState state;
    const QStringList lines = script.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Everything from the first "#" on is dropped, so a value cannot hold "#".
        const QString text = lines[i].section(QLatin1Char('#'), 0, 0).trimmed();
        if (text.isEmpty()) continue;
        // Line numbers count from 1 and include blank and comment lines.
        const QString where = QStringLiteral("line %1: ").arg(i + 1);
        const QRegularExpressionMatch match = line.match(text);
        if (!match.hasMatch()) return where + QStringLiteral("key = value expected");
        const auto& table = setters();
        // The match is exact and case-sensitive.
        const auto setter = std::ranges::find(table, match.captured(1), &std::pair<QString, Setter>::first);
        if (setter == table.end()) return where + QStringLiteral("unknown key %1").arg(match.captured(1));
        if (!setter->second(state, match.captured(2).trimmed()))
            return where +
                   QStringLiteral("bad value for %1: %2").arg(match.captured(1), match.captured(2).trimmed());
    }
    // Keys not given keep LiveState's defaults, and a repeated key overwrites what the earlier
    // line set.
    return state;
}

} // namespace vxp::sim
