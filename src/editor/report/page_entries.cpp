/*
 * Dispatches one editor page to the builders that list its settings as report entries, in the
 * order the page shows them. appendPageEntries chooses by page id. Most pages run their descriptor
 * table through appendSettings. Grid pages load the same table model the page uses from the
 * working copy, and hand appendGrid a function that maps a cell to its panel places. Hand-built
 * entries cover radio groups, times, ticked events and the arming schedule, each pairing the
 * displayed text with the bytes or single bits it reads. The copy is passed by value, so what the
 * grid models tidy while loading stays within this call.
 */
#include "editor/report/page_entries.h"

#include "editor/arming_schedule/arming_schedule_settings.h"
#include "editor/bus_devices/bus_devices_settings.h"
#include "editor/communication/communication_phone_table_model.h"
#include "editor/communicator/sms_phones.h"
#include "editor/core/general_settings_support.h"
#include "editor/ethernet/ethernet_settings.h"
#include "editor/event_codes/event_codes_table_model.h"
#include "editor/geral1/geral1_settings.h"
#include "editor/geral2/geral2_settings.h"
#include "editor/geral3/geral3_settings.h"
#include "editor/gprs/gprs_settings.h"
#include "editor/passwords/passwords_table_model.h"
#include "editor/report/entry_builders.h"
#include "editor/report/large_panel_entries.h"
#include "editor/report/network_entries.h"
#include "editor/time_zone/time_zone_settings.h"
#include "editor/zones/zones_table_model.h"

namespace vxp::editor {
namespace {

void appendZones(const QString& page, WorkingCopy& copy, std::vector<ReportEntry>& entries) {
    appendSettings(page, zoneControls(), copy, entries);
    ZoneTableModel grid(copy, copy);
    grid.load();
    // Rows are zero-based while zoneCellPlaces takes the zone number from 1, hence row + 1; the
    // column's kind, not its index, selects the bytes.
    appendGrid(
        page, grid,
        [&](int row, int column) { return zoneCellPlaces(copy.model(), row + 1, grid.columnKind(column)); },
        entries);
}

void appendPasswords(const QString& page, WorkingCopy& copy, std::vector<ReportEntry>& entries) {
    // When the six-digit option does not apply to this model and firmware, findSetting yields
    // null, and the grid then loads with the non-six-digit layout.
    const SettingDescriptor* six =
        findSetting(geral1Settings(), kSixDigitPasswords, copy.model(), copy.firmware());
    PasswordTableModel grid(copy, copy);
    grid.load(six != nullptr && shownValue(*six, copy) != 0);
    const PasswordLayout layout = grid.layout();
    const auto columns = passwordColumns(layout);
    // The last lambda marks the secret columns: password and temporary password cells are masked,
    // and every other column is shown as is.
    appendGrid(
        page, grid, [&](int row, int column) { return passwordCellPlaces(layout, row + 1, column); }, entries,
        [&](int column) {
            const PasswordColumnKind kind = columns[static_cast<std::size_t>(column)].kind;
            return kind == PasswordColumnKind::Password || kind == PasswordColumnKind::TemporaryPassword;
        });
}

// A group of radio buttons over one byte: the ticked choice's caption, or the
// raw number when no choice takes the stored value.
void appendChoice(const QString& page, const QString& caption, int address,
                  const std::vector<RadioChoice>& choices, const WorkingCopy& copy,
                  std::vector<ReportEntry>& entries) {
    // With no choices there is nothing to tick, so no entry is written at all, not even the raw
    // byte.
    if (choices.empty()) return;
    const std::uint8_t stored = copy.byte(address);
    // When no choice takes the stored byte, the value is the number itself: a stored 7 that
    // matches no choice reads "7".
    const std::optional<std::size_t> ticked = tickedChoice(choices, stored);
    entries.push_back({page,
                       caption.trimmed(),
                       std::nullopt,
                       ticked ? choices[*ticked].caption : QString::number(stored),
                       {{address, 0xFF}}});
}

void appendCommunication(const QString& page, WorkingCopy& copy, std::vector<ReportEntry>& entries) {
    const catalog::ModelCode model = copy.model();
    // The catalog key carries the group box's surrounding spaces; appendChoice trims the caption.
    appendChoice(page, catalog::lookup(" Modo de Reportagem "), kReportingModeAddress,
                 reportingModeChoices(model, copy.firmware()), copy, entries);
    // The protocol choices are read once and shared by both monitoring slots.
    const std::vector<RadioChoice> protocols = protocolChoices(model, copy.firmware());
    appendChoice(page, catalog::lookup(" Protocolo Monitoramento #1 "), kProtocolAddresses[0], protocols,
                 copy, entries);
    appendChoice(page, catalog::lookup(" Protocolo Monitoramento #2 "), kProtocolAddresses[1], protocols,
                 copy, entries);
    // Only models that report by telephone get the phone grid, and only its number column carries
    // places; the other columns get empty lists.
    if (reportsByTelephone(model)) {
        PhoneTableModel phones(copy, copy);
        phones.load();
        appendGrid(
            page, phones,
            [](int row, int column) {
                return column == PhoneTableModel::NumberColumn
                           ? wholeBytes(phoneSlotAddress(row + 1), kPhoneSlotBytes)
                           : PlaceList{};
            },
            entries);
    }
    // Both account tables are scanned, and an account appears only if its model set holds this
    // model; each covers two bytes.
    for (const auto accounts : {monitoringAccounts(), largePanelAccounts()})
        for (const MonitoringAccount& account : accounts)
            if (account.models.contains(model))
                entries.push_back({page, translatedCaption(account.caption).trimmed(), std::nullopt,
                                   readAccount(copy, account.address), wholeBytes(account.address, 2)});
    // When readTestTime yields no time, the value is yesNo(false) instead of a time; the entry
    // covers both the hour byte and the minute byte.
    const std::optional<QTime> testTime = readTestTime(copy);
    entries.push_back({page,
                       catalog::lookup("Horário"),
                       std::nullopt,
                       testTime ? testTime->toString(QStringLiteral("HH:mm")) : yesNo(false),
                       {{kTestHourAddress, 0xFF}, {kTestMinuteAddress, 0xFF}}});
    appendSettings(page, communicationSettings(), copy, entries);
}

// "Geral 1" of the models that arm by time on it: the time, or the raw pair
// when it is no time of day (the page then shows and saves 00:00).
void appendAutoArmTime(const QString& page, WorkingCopy& copy, std::vector<ReportEntry>& entries) {
    if (!showsAutoArming(copy.model())) return;
    const int hour = copy.byte(kAutoArmingTimeAddress);
    const int minute = copy.byte(kAutoArmingTimeAddress + 1);
    const QTime time = loadAutoArmTime(copy);
    // The loaded time is checked against the raw bytes. With bytes 25 and 0 they cannot match, and
    // the entry shows "25:0" unpadded as stored instead of a time.
    const bool valid = time.hour() == hour && time.minute() == minute;
    entries.push_back(
        {page, catalog::lookup("Horário de auto ativação"), std::nullopt,
         valid ? time.toString(QStringLiteral("HH:mm")) : QStringLiteral("%1:%2").arg(hour).arg(minute),
         wholeBytes(kAutoArmingTimeAddress, 2)});
}

// The two lists of reported events, one entry per event the panel keeps and
// the operator ticks (a locked event shows the same whatever is stored).
void appendEventLists(const QString& page, const WorkingCopy& copy, std::vector<ReportEntry>& entries) {
    const CheckTexts check;
    const std::pair<EventList, const char*> lists[] = {
        {EventList::Opening, "Eventos Habilitados (Abertura)"},
        {EventList::Closing, "Eventos Habilitados (Fechamento)"}};
    for (const auto& [list, caption] : lists) {
        const QString setting = catalog::lookup(caption);
        // Events without storage or with a lock are skipped. Each kept event occupies one bit, so
        // bit 3 gives the mask 0x08.
        for (const EventItem& item : eventItems(list, copy.model(), copy.firmware()))
            if (item.storage && item.lock == EventItem::Lock::None)
                entries.push_back(
                    {page,
                     setting,
                     item.text,
                     check(eventItemTicked(item, copy)),
                     {{item.storage->address, static_cast<std::uint8_t>(1U << item.storage->bit)}}});
    }
}

// "Atv/Dtv Programada": per day the automatic arming and disarming and their
// times, the holidays, the timed settings.
void appendArmingSchedule(const QString& page, const WorkingCopy& copy, std::vector<ReportEntry>& entries) {
    const CheckTexts check;
    const QString time = catalog::lookup("Horário");
    // Arming and disarming share the same shape: a byte of day bits and a function that gives a
    // day's time address.
    const struct {
        QString caption;
        int days;
        int (*timeAddress)(int);
    } kinds[] = {{catalog::lookup("Auto Ativação"), kArmingDaysAddress, armingTimeAddress},
                 {catalog::lookup("Auto Desativação"), kDisarmingDaysAddress, disarmingTimeAddress}};
    for (int day = 0; day < kScheduleDays; ++day) {
        const QString item = translatedCaption(kScheduleDayCaptions[static_cast<std::size_t>(day)]);
        for (const auto& kind : kinds) {
            // Day d is bit d of the days byte, so day 2 has the mask 0x04; the time entry that
            // follows covers the two bytes at that day's time address.
            entries.push_back(textEntry(page, kind.caption, item, check(copy.bit(kind.days, day)),
                                        {{kind.days, static_cast<std::uint8_t>(1U << day)}}));
            // The time entry's caption is the kind's caption followed by the time caption in
            // parentheses.
            entries.push_back(textEntry(page, kind.caption + QStringLiteral(" (") + time + u')', item,
                                        timeText(copy, kind.timeAddress(day)),
                                        wholeBytes(kind.timeAddress(day), 2)));
        }
    }
    // The holidays take the caption after the kScheduleDays day captions, which is the last one in
    // the table.
    const QString holidays = translatedCaption(kScheduleDayCaptions.back());
    for (int holiday = 0; holiday < kHolidays; ++holiday) {
        // A leap year, so that 29 February reads as stored.
        const Holiday shown = readHoliday(copy, holiday, 2000);
        // An inactive holiday shows the unticked text, and an active one its day and month; either
        // way the two bytes at the holiday's address are listed.
        entries.push_back(
            textEntry(page, holidays, QString::number(holiday + 1),
                      shown.active ? shown.date.toString(QStringLiteral("dd/MM")) : check(false),
                      wholeBytes(holidayAddress(holiday), 2)));
    }
    // The auto-arming time is listed here only for models and firmware where this page edits it.
    if (autoArmingTimeEditable(copy.model(), copy.firmware()))
        entries.push_back(textEntry(page, catalog::lookup("Horário de auto ativação"), std::nullopt,
                                    timeText(copy, kAutoArmingTimeAddress),
                                    wholeBytes(kAutoArmingTimeAddress, 2)));
    appendSettings(page, armingScheduleSettings(), copy, entries);
}

void appendEventCodes(const QString& page, WorkingCopy& copy, std::vector<ReportEntry>& entries) {
    EventCodeTableModel codes(copy, copy);
    codes.load();
    appendGrid(
        page, codes,
        [](int row, int column) {
            // Only the code column maps to a byte, one per event row, with the row taken from 1.
            return column == EventCodeTableModel::CodeColumn ? PlaceList{{eventCodeAddress(row + 1), 0xFF}}
                                                             : PlaceList{};
        },
        entries);
}

// The large panel's output pages.
void appendLargePanelOutputs(EditorPageId id, const QString& page, WorkingCopy& copy,
                             const UsersSettings& users, std::vector<ReportEntry>& entries) {
    // The ids are distinct, so at most one of these runs.
    if (id == EditorPageId::Pgm) appendLargePanelPgms(page, copy, entries);
    if (id == EditorPageId::PgmUsuario) appendUserOutputs(page, copy, users, entries);
    if (id == EditorPageId::BlocoPgm) appendZoneBlocks(page, copy, entries);
}

} // namespace

void appendPageEntries(EditorPageId id, WorkingCopy copy, const UsersSettings& users,
                       std::vector<ReportEntry>& entries) {
    // The tab caption depends on the model, and every entry of the page takes it.
    const QString page = pageTabText(id, copy.model());
    switch (id) {
    case EditorPageId::Geral1:
        appendSettings(page, geral1Settings(), copy, entries);
        appendAutoArmTime(page, copy, entries);
        return;
    case EditorPageId::Geral2:
        appendSettings(page, geral2Settings(), copy, entries);
        appendEventLists(page, copy, entries);
        return;
    case EditorPageId::Geral3:
        // Geral 3 lists only the settings whose caption geral3Shows accepts for this model.
        appendSettings(page, geral3Settings(), copy, entries,
                       [&](std::string_view caption) { return geral3Shows(caption, copy.model()); });
        return;
    case EditorPageId::Zonas:
        appendZones(page, copy, entries);
        return;
    case EditorPageId::Senhas:
    case EditorPageId::Senhas4P:
        // The large panel lists its users from the settings read once by the caller; other models
        // list the copy's password grid.
        if (catalog::isLargePanel(copy.model()))
            appendUsers(page, copy, users, entries);
        else
            appendPasswords(page, copy, entries);
        return;
    case EditorPageId::Comunicacao:
        appendCommunication(page, copy, entries);
        return;
    case EditorPageId::CodEventos:
        appendEventCodes(page, copy, entries);
        return;
    case EditorPageId::Ethernet:
        appendSettings(page, ethernetSettings(), copy, entries);
        appendWifi(page, copy, entries);
        return;
    case EditorPageId::Gprs:
        appendSettings(page, gprsSettings(), copy, entries);
        appendGprsChips(page, copy, entries);
        appendSettings(page, smsSettings(), copy, entries);
        return;
    case EditorPageId::MonitoramentoIp:
        appendIpMonitoring(page, copy, entries);
        return;
    case EditorPageId::AtvDtv:
        appendArmingSchedule(page, copy, entries);
        return;
    case EditorPageId::FusoHorario:
        appendSettings(page, timeZoneSettings(), copy, entries);
        return;
    case EditorPageId::CommunicatorGeral:
        appendCommunicatorGeneral(page, copy, entries);
        return;
    case EditorPageId::CommunicatorAvancado:
        appendCommunicatorAdvanced(page, copy, entries);
        return;
    case EditorPageId::Ronda:
        appendPatrol(page, copy, entries);
        return;
    case EditorPageId::PgmProgramada:
        appendPgmSchedule(page, copy, entries);
        return;
    case EditorPageId::Barramento:
        appendSettings(page, busDeviceSettings(), copy, entries);
        return;
    case EditorPageId::Pgm:
    case EditorPageId::PgmUsuario:
    case EditorPageId::BlocoPgm:
        // For other models these page ids fall through to the cases below and add nothing.
        if (catalog::isLargePanel(copy.model())) {
            appendLargePanelOutputs(id, page, copy, users, entries);
            return;
        }
        [[fallthrough]];
    case EditorPageId::Pgm19:
    case EditorPageId::Comentarios:
        // The main family's outputs and the comments: their bytes are listed
        // by address with the bytes no page shows.
        return;
    }
}

} // namespace vxp::editor
