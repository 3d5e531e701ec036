/*
 * Turns what the editor's controls would show into report entries. settingText maps a stored value
 * to a choice text, a check-box text, or a number with its unit, and falls back to the raw number
 * when the value is outside the setting's range. appendSettings and settingEntry wrap that text
 * with a translated caption and the setting's panel bits. appendGrid walks a table model row by
 * row, asks a callback for each cell's panel bits, and skips cells that have none. Text fields,
 * SIM items and time pairs get their own small builders.
 */
#include "editor/report/entry_builders.h"

#include "editor/core/general_settings_support.h"
#include "editor/geral2/geral2_settings.h"
#include "editor/geral3/geral3_settings.h"

#include <QTime>

#include <set>

namespace vxp::editor {
namespace {

// The texts of the settings shown as a list of choices, from the minimum on.
QStringList choiceTexts(std::string_view caption, catalog::ModelCode model) {
    // The list is chosen by caption. A caption with no list here returns empty, so settingText
    // falls through to a check box or a plain number.
    if (caption == kSensorWiring) return sensorWiringTexts();
    if (caption == kOutputCurrent) return outputCurrentTexts();
    if (caption == kSupervisionTime) return supervisionTimeTexts();
    if (caption == kKeyswitchZone) return keyswitchZoneChoices(model);
    return {};
}

} // namespace

QString yesNo(bool on) {
    return on ? catalog::lookup("Sim") : catalog::lookup("Não");
}

QString settingText(const SettingDescriptor& setting, const WorkingCopy& copy, const CheckTexts& check) {
    const int stored = storedValue(setting, copy);
    // The range is checked before the choices, so the index computed below is never negative. For
    // example, with minimum 1, maximum 4 and stored 0, the result is "0".
    if (stored < setting.minimum || stored > setting.maximum) return QString::number(stored);
    const QStringList choices = choiceTexts(setting.caption, copy.model());
    if (!choices.isEmpty()) {
        // With minimum 1 and stored 3, the index is 2, which is the third text. A list shorter
        // than the range shows the number instead.
        const int index = stored - setting.minimum;
        return index < choices.size() ? choices.at(index) : QString::number(stored);
    }
    // A range of exactly 0..1 reads as a check box. Within that range a nonzero stored value can
    // only be 1.
    if (setting.minimum == 0 && setting.maximum == 1) return check(stored != 0);
    QString text = QString::number(stored);
    if (!setting.unit.empty()) text += QLatin1Char(' ') + translatedCaption(setting.unit);
    return text;
}

void appendSettings(const QString& page, std::span<const SettingDescriptor> table, const WorkingCopy& copy,
                    std::vector<ReportEntry>& entries, const Shows& shows) {
    // Captions are deduplicated, so a table that lists one caption in several rows yields one
    // entry. findSetting then picks the row that fits this model and firmware. A caption is marked
    // done even when `shows` rejects it.
    std::set<std::string_view> done;
    const CheckTexts check;
    for (const SettingDescriptor& row : table) {
        if (!done.insert(row.caption).second || (shows && !shows(row.caption))) continue;
        const SettingDescriptor* setting = findSetting(table, row.caption, copy.model(), copy.firmware());
        // The model or firmware has no row for this caption, so it gets no entry.
        if (setting == nullptr) continue;
        entries.push_back({page, translatedCaption(setting->caption).trimmed(), std::nullopt,
                           settingText(*setting, copy, check), settingPlaces(*setting)});
    }
}

void appendGrid(const QString& page, const QAbstractTableModel& grid, const CellPlaces& placesOf,
                std::vector<ReportEntry>& entries, const SecretColumn& secret) {
    const CheckTexts check;
    QStringList headers;
    // Line breaks in headers become spaces, so each setting caption reads as one line.
    for (int column = 0; column < grid.columnCount(); ++column)
        headers << grid.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().replace(u'\n', u' ');
    const int rows = grid.rowCount();
    const int columns = grid.columnCount();
    for (int row = 0; row < rows; ++row) {
        const QString item = grid.data(grid.index(row, 0), Qt::DisplayRole).toString();
        // Column 0 titles the row and becomes the item, so cells start at column 1.
        for (int column = 1; column < columns; ++column) {
            PlaceList places = placesOf(row, column);
            // Cells without panel bits, such as locked or title cells, produce no entry.
            if (places.empty()) continue;
            const QModelIndex cell = grid.index(row, column);
            // A check state is a Qt::CheckState or its number; toInt() reads
            // both without a conversion through the meta-type system.
            const QVariant state = grid.data(cell, Qt::CheckStateRole);
            // A cell is marked secret only when a SecretColumn callback is given and returns true
            // for that column.
            entries.emplace_back(page, headers.at(column), item,
                                 state.isValid() ? check(state.toInt() == Qt::Checked)
                                                 : grid.data(cell, Qt::DisplayRole).toString(),
                                 std::move(places), secret && secret(column));
        }
    }
}

ReportEntry settingEntry(const QString& page, const SettingDescriptor& setting, const WorkingCopy& copy,
                         std::optional<QString> item) {
    // Each call builds a fresh CheckTexts with `{}`, so its captions are looked up again every
    // time, unlike appendSettings, which looks them up once.
    return {page, translatedCaption(setting.caption).trimmed(), std::move(item),
            settingText(setting, copy, {}), settingPlaces(setting)};
}

ReportEntry textEntry(const QString& page, const QString& setting, std::optional<QString> item,
                      const QString& value, PlaceList places, bool secret) {
    return {page, setting, std::move(item), value, std::move(places), secret};
}

void appendTextFields(const QString& page, const QString& item, std::initializer_list<NamedField> fields,
                      const WorkingCopy& copy, std::vector<ReportEntry>& entries) {
    // Each field occupies whole bytes from its address across its width.
    for (const NamedField& named : fields)
        entries.push_back(textEntry(page, catalog::lookup(named.caption), item,
                                    readTextField(copy, named.field),
                                    wholeBytes(named.field.address, named.field.width), named.secret));
}

QString chipItem(int number) {
    return catalog::lookup("Chip") + u' ' + QString::number(number);
}

QString timeText(const WorkingCopy& copy, int address) {
    // The hour byte comes first, then the minute byte. Bytes 25 and 70 are no time of day and show
    // as "25:70".
    const int hour = copy.byte(address);
    const int minute = copy.byte(address + 1);
    if (hour < 24 && minute < 60) return QTime(hour, minute).toString(QStringLiteral("HH:mm"));
    return QStringLiteral("%1:%2").arg(hour).arg(minute);
}

} // namespace vxp::editor
