#include "editor/report/page_entries.h"

#include "editor/arming_schedule/arming_schedule_settings.h"
#include "editor/communication/communication_phone_table_model.h"
#include "editor/communicator/communicator_settings.h"
#include "editor/communicator/sms_phones.h"
#include "editor/core/general_settings_support.h"
#include "editor/ethernet/ethernet_settings.h"
#include "editor/event_codes/event_codes_table_model.h"
#include "editor/geral1/geral1_settings.h"
#include "editor/geral2/geral2_settings.h"
#include "editor/geral3/geral3_settings.h"
#include "editor/gprs/gprs_settings.h"
#include "editor/passwords/passwords_table_model.h"
#include "editor/time_zone/time_zone_settings.h"
#include "editor/zones/zones_table_model.h"

#include <functional>
#include <set>

namespace vxp::editor {
namespace {

QString yesNo(bool on) {
    return on ? catalog::lookup("Sim") : catalog::lookup("Não");
}

// What a ticked and an unticked check box read, looked up once per page.
struct CheckTexts {
    QString ticked = yesNo(true);
    QString unticked = yesNo(false);
    const QString& operator()(bool on) const { return on ? ticked : unticked; }
};

// The texts of the settings shown as a list of choices, from the minimum on.
QStringList choiceTexts(std::string_view caption, catalog::ModelCode model) {
    if (caption == kSensorWiring) return sensorWiringTexts();
    if (caption == kOutputCurrent) return outputCurrentTexts();
    if (caption == kSupervisionTime) return supervisionTimeTexts();
    if (caption == kKeyswitchZone) return keyswitchZoneChoices(model);
    return {};
}

// The value as the control shows it; a stored value outside the setting's
// range shows as the raw number, so that nothing reads as a valid choice.
QString settingText(const SettingDescriptor& setting, const WorkingCopy& copy, const CheckTexts& check) {
    const int stored = storedValue(setting, copy);
    if (stored < setting.minimum || stored > setting.maximum) return QString::number(stored);
    const QStringList choices = choiceTexts(setting.caption, copy.model());
    if (!choices.isEmpty()) {
        const int index = stored - setting.minimum;
        return index < choices.size() ? choices.at(index) : QString::number(stored);
    }
    if (setting.minimum == 0 && setting.maximum == 1) return check(stored != 0);
    QString text = QString::number(stored);
    if (!setting.unit.empty()) text += QLatin1Char(' ') + translatedCaption(setting.unit);
    return text;
}

using Shows = std::function<bool(std::string_view caption)>;

void appendSettings(const QString& page, std::span<const SettingDescriptor> table, const WorkingCopy& copy,
                    std::vector<ReportEntry>& entries, const Shows& shows = {}) {
    std::set<std::string_view> done;
    const CheckTexts check;
    for (const SettingDescriptor& row : table) {
        if (!done.insert(row.caption).second || (shows && !shows(row.caption))) continue;
        const SettingDescriptor* setting = findSetting(table, row.caption, copy.model(), copy.firmware());
        if (setting == nullptr) continue;
        entries.push_back({page, translatedCaption(setting->caption).trimmed(), std::nullopt,
                           settingText(*setting, copy, check), settingPlaces(*setting)});
    }
}

using CellPlaces = std::function<std::vector<PanelBits>(int row, int column)>;
using SecretColumn = std::function<bool(int column)>;

// Every cell of a grid that holds panel bits; the first column titles the row.
void appendGrid(const QString& page, const QAbstractTableModel& grid, const CellPlaces& placesOf,
                std::vector<ReportEntry>& entries, const SecretColumn& secret = {}) {
    const CheckTexts check;
    QStringList headers;
    for (int column = 0; column < grid.columnCount(); ++column)
        headers << grid.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    for (int row = 0; row < grid.rowCount(); ++row) {
        const QString item = grid.data(grid.index(row, 0), Qt::DisplayRole).toString();
        for (int column = 1; column < grid.columnCount(); ++column) {
            std::vector<PanelBits> places = placesOf(row, column);
            if (places.empty()) continue;
            const QModelIndex cell = grid.index(row, column);
            const QVariant state = grid.data(cell, Qt::CheckStateRole);
            const QString value = state.isValid() ? check(state.value<Qt::CheckState>() == Qt::Checked)
                                                  : grid.data(cell, Qt::DisplayRole).toString();
            entries.push_back({page, headers.at(column), item, value,
                               std::move(places), secret && secret(column)});
        }
    }
}

void appendZones(const QString& page, WorkingCopy& copy, std::vector<ReportEntry>& entries) {
    appendSettings(page, zoneControls(), copy, entries);
    ZoneTableModel grid(copy, copy);
    grid.load();
    appendGrid(page, grid, [&](int row, int column) {
        return zoneCellPlaces(copy.model(), row + 1, grid.columnKind(column));
    }, entries);
}

void appendPasswords(const QString& page, WorkingCopy& copy, std::vector<ReportEntry>& entries) {
    const SettingDescriptor* six = findSetting(geral1Settings(), kSixDigitPasswords, copy.model(), copy.firmware());
    PasswordTableModel grid(copy, copy);
    grid.load(six != nullptr && shownValue(*six, copy) != 0);
    const PasswordLayout layout = grid.layout();
    const auto columns = passwordColumns(layout);
    appendGrid(page, grid, [&](int row, int column) { return passwordCellPlaces(layout, row + 1, column); }, entries,
               [&](int column) {
                   const PasswordColumnKind kind = columns[static_cast<std::size_t>(column)].kind;
                   return kind == PasswordColumnKind::Password || kind == PasswordColumnKind::TemporaryPassword;
               });
}

// A group of radio buttons over one byte: the ticked choice's caption, or the
// raw number when no choice takes the stored value.
void appendChoice(const QString& page, const QString& caption, int address, const std::vector<RadioChoice>& choices,
                  const WorkingCopy& copy, std::vector<ReportEntry>& entries) {
    if (choices.empty()) return;
    const std::uint8_t stored = copy.byte(address);
    const std::optional<std::size_t> ticked = tickedChoice(choices, stored);
    entries.push_back({page, caption.trimmed(), std::nullopt,
                       ticked ? choices[*ticked].caption : QString::number(stored), {{address, 0xFF}}});
}

void appendCommunication(const QString& page, WorkingCopy& copy, std::vector<ReportEntry>& entries) {
    const catalog::ModelCode model = copy.model();
    appendChoice(page, catalog::lookup(" Modo de Reportagem "), kReportingModeAddress,
                 reportingModeChoices(model, copy.firmware()), copy, entries);
    const std::vector<RadioChoice> protocols = protocolChoices(model, copy.firmware());
    appendChoice(page, catalog::lookup(" Protocolo Monitoramento #1 "), kProtocolAddresses[0], protocols, copy, entries);
    appendChoice(page, catalog::lookup(" Protocolo Monitoramento #2 "), kProtocolAddresses[1], protocols, copy, entries);
    PhoneTableModel phones(copy, copy);
    phones.load();
    appendGrid(page, phones, [](int row, int column) {
        return column == PhoneTableModel::NumberColumn ? wholeBytes(phoneSlotAddress(row + 1), kPhoneSlotBytes)
                                                       : std::vector<PanelBits>{};
    }, entries);
    for (const MonitoringAccount& account : monitoringAccounts())
        if (account.models.contains(model))
            entries.push_back({page, translatedCaption(account.caption).trimmed(), std::nullopt,
                               readAccount(copy, account.address), wholeBytes(account.address, 2)});
    const std::optional<QTime> testTime = readTestTime(copy);
    entries.push_back({page, catalog::lookup("Horário"), std::nullopt,
                       testTime ? testTime->toString(QStringLiteral("HH:mm")) : yesNo(false),
                       {{kTestHourAddress, 0xFF}, {kTestMinuteAddress, 0xFF}}});
    appendSettings(page, communicationSettings(), copy, entries);
}

void appendEventCodes(const QString& page, WorkingCopy& copy, std::vector<ReportEntry>& entries) {
    EventCodeTableModel codes(copy, copy);
    codes.load();
    appendGrid(page, codes, [](int row, int column) {
        return column == EventCodeTableModel::CodeColumn ? std::vector<PanelBits>{{eventCodeAddress(row + 1), 0xFF}}
                                                         : std::vector<PanelBits>{};
    }, entries);
}

} // namespace

void appendPageEntries(EditorPageId id, WorkingCopy copy, std::vector<ReportEntry>& entries) {
    const QString page = pageTabText(id, copy.model());
    switch (id) {
    case EditorPageId::Geral1:
        appendSettings(page, geral1Settings(), copy, entries);
        return;
    case EditorPageId::Geral2:
        appendSettings(page, geral2Settings(), copy, entries);
        return;
    case EditorPageId::Geral3:
        appendSettings(page, geral3Settings(), copy, entries,
                       [&](std::string_view caption) { return geral3Shows(caption, copy.model()); });
        return;
    case EditorPageId::Zonas:
        appendZones(page, copy, entries);
        return;
    case EditorPageId::Senhas:
    case EditorPageId::Senhas4P:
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
        return;
    case EditorPageId::Gprs:
        appendSettings(page, gprsSettings(), copy, entries);
        appendSettings(page, smsSettings(), copy, entries);
        return;
    case EditorPageId::AtvDtv:
        appendSettings(page, armingScheduleSettings(), copy, entries);
        return;
    case EditorPageId::FusoHorario:
        appendSettings(page, timeZoneSettings(), copy, entries);
        return;
    case EditorPageId::CommunicatorGeral:
        appendSettings(page, communicatorGeneralSettings(), copy, entries);
        return;
    case EditorPageId::CommunicatorAvancado:
        appendSettings(page, communicatorAdvancedSettings(), copy, entries);
        return;
    case EditorPageId::Pgm:
    case EditorPageId::Pgm19:
    case EditorPageId::PgmUsuario:
    case EditorPageId::BlocoPgm:
    case EditorPageId::MonitoramentoIp:
    case EditorPageId::Comentarios:
        // Their bytes are listed by address with the bytes no page shows.
        return;
    }
}

} // namespace vxp::editor
