#pragma once
// What the page readers of the report are built from: a descriptor table's
// settings as their controls show them, a grid's cells, text fields, check
// boxes and times.
#include "editor/core/network_fields.h"
#include "editor/report/report_entry.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vxp::editor {

QString yesNo(bool on);

// What a ticked and an unticked check box read, looked up once per page.
struct CheckTexts {
    QString ticked = yesNo(true);
    QString unticked = yesNo(false);
    const QString& operator()(bool on) const { return on ? ticked : unticked; }
};

// The value as the control shows it; a stored value outside the setting's
// range shows as the raw number, so that nothing reads as a valid choice.
QString settingText(const SettingDescriptor& setting, const WorkingCopy& copy, const CheckTexts& check);

// Every setting of the table that the model has, once per caption, in table
// order; only those the page shows when `shows` is given.
using Shows = std::function<bool(std::string_view caption)>;
void appendSettings(const QString& page, std::span<const SettingDescriptor> table, const WorkingCopy& copy,
                    std::vector<ReportEntry>& entries, const Shows& shows = {});
ReportEntry settingEntry(const QString& page, const SettingDescriptor& setting, const WorkingCopy& copy,
                         std::optional<QString> item = std::nullopt);

// Every cell of a grid that holds panel bits; the first column titles the
// row, the column's header names the setting.
using CellPlaces = std::function<PlaceList(int row, int column)>;
using SecretColumn = std::function<bool(int column)>;
void appendGrid(const QString& page, const QAbstractTableModel& grid, const CellPlaces& placesOf,
                std::vector<ReportEntry>& entries, const SecretColumn& secret = {});

ReportEntry textEntry(const QString& page, const QString& setting, std::optional<QString> item,
                      const QString& value, PlaceList places, bool secret = false);

// Text fields of one item (a SIM card): the caption's source text, the field,
// whether it is secret.
struct NamedField {
    const char* caption;
    TextField field;
    bool secret = false;
};
void appendTextFields(const QString& page, const QString& item, std::initializer_list<NamedField> fields,
                      const WorkingCopy& copy, std::vector<ReportEntry>& entries);
// "Chip 1", "Chip 2".
QString chipItem(int number);

// A time pair as its picker shows it, or the raw pair when it is no time of
// day (the picker then shows 00:00).
QString timeText(const WorkingCopy& copy, int address);

} // namespace vxp::editor
