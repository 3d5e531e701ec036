/*
 * Reads the large panel's own pages into report entries. Most functions load the same table models
 * the pages use over the working copy and pass them to appendGrid with a callback that maps each
 * cell to its panel bits. appendUsers and appendUserOutputs take UsersSettings read once by the
 * caller, so both grids list the users in the same order. userListEntry reads the image rather
 * than the copy and marks its entry rewritten. inUserList names the same address ranges, so
 * settingEntries keeps those places even though the copy does not hold them.
 */
#include "editor/report/large_panel_entries.h"

#include "catalog/language.h"
#include "editor/core/user_password_list.h"
#include "editor/ethernet/ethernet_settings.h"
#include "editor/patrol/patrol_settings.h"
#include "editor/pgm/pgm_large_panel.h"
#include "editor/pgm_grid/pgm_grid_table_model.h"
#include "editor/pgm_map/pgm_map_layout.h"
#include "editor/pgm_map/pgm_map_table_model.h"
#include "editor/pgm_schedule/pgm_schedule_table_model.h"
#include "editor/report/entry_builders.h"
#include "editor/users/users_table_model.h"
#include "editor/zones/zones.h"

namespace vxp::editor {
namespace {

// A password's place is one whole stamp byte per user slot.
PanelBits stampPlace(int slot) {
    return {kUserStampAddress + slot, 0xFF};
}

// The grid of a map layout; the setting names the group and the column when
// the page has more than one grid.
void appendMapGrid(const QString& page, const QString& group, MapGridLayout layout, WorkingCopy& copy,
                   std::vector<ReportEntry>& entries) {
    // When a group is given, it prefixes each column title. For example, group "PGMs com fio" and
    // title "X" give "PGMs com fio: X".
    if (!group.isEmpty())
        for (QString& title : layout.columnTitles)
            title = group + QStringLiteral(": ") + title;
    // The rows and map addresses are copied before the layout is moved into the model, because the
    // cell callback still needs them afterwards.
    const std::vector<MapGridRow> rows = layout.rows;
    const std::vector<int> maps = layout.mapAddresses;
    PgmMapTableModel grid(std::move(layout), copy, copy);
    grid.load();
    appendGrid(
        page, grid,
        [&](int row, int column) {
            const MapGridRow& shown = rows[static_cast<std::size_t>(row)];
            // A row with no bit, or one locked on, has no place, so appendGrid skips its cells.
            if (shown.bit < 0 || shown.lockedOn) return PlaceList{};
            // Column 0 titles the row, so column c reads the map at index c - 1.
            return PlaceList{mapBitPlace(maps[static_cast<std::size_t>(column - 1)], shown.bit)};
        },
        entries);
}

// A patrol time: minute then hour, the raw pair when it is no time of day.
QString patrolTimeText(const WorkingCopy& copy, int address) {
    // The patrol pair stores the minute first, the reverse of timeText's order.
    const int minute = copy.byte(address);
    const int hour = copy.byte(address + 1);
    if (hour < 24 && minute < 60) return QTime(hour, minute).toString(QStringLiteral("HH:mm"));
    return QStringLiteral("%1:%2").arg(hour).arg(minute);
}

} // namespace

void appendUsers(const QString& page, WorkingCopy& copy, const UsersSettings& users,
                 std::vector<ReportEntry>& entries) {
    UsersTableModel grid(copy, copy);
    grid.load(users);
    // Rows below kFirstUserRow are fixed users with their own slots. Later rows follow
    // users.users.rows() in order, so the grid must be loaded from this same UsersSettings.
    const auto slotOf = [&](int row) {
        return row < UsersTableModel::kFirstUserRow
                   ? fixedUserSlot(static_cast<FixedUser>(row))
                   : users.users.rows()[static_cast<std::size_t>(row - UsersTableModel::kFirstUserRow)]
                         .number;
    };
    appendGrid(
        page, grid,
        [&](int row, int column) -> PlaceList {
            const int slot = slotOf(row);
            // The password column is tested before the fixed-user test. A fixed user's password
            // therefore has a stamp place, while the user's other columns have none.
            if (column == UsersTableModel::PasswordColumn) return PlaceList{stampPlace(slot)};
            if (row < UsersTableModel::kFirstUserRow) return PlaceList{};
            if (column == UsersTableModel::ExpiryColumn) return userExpiryPlaces(slot);
            // Permission columns are counted from FirstPermissionColumn, so that column maps to
            // the first UserPermission.
            const auto permission =
                static_cast<UserPermission>(column - UsersTableModel::FirstPermissionColumn);
            return PlaceList{userPermissionPlace(slot, permission)};
        },
        entries, [](int column) { return column == UsersTableModel::PasswordColumn; });
}

void appendLargePanelPgms(const QString& page, WorkingCopy& copy, std::vector<ReportEntry>& entries) {
    PgmGridTableModel grid(largePanelPgmGrid(), copy, copy);
    grid.load();
    appendGrid(
        page, grid,
        [](int row, int column) {
            // The model's rows count from 0 while the place functions take the PGM number, hence
            // row + 1.
            return column == PgmGridTableModel::EventColumn ? largePanelFunctionPlaces(row + 1)
                                                            : largePanelModePlaces(row + 1);
        },
        entries);
    const CheckTexts check;
    const QString group = catalog::lookup(" Partições de acionamento ").trimmed();
    // Each partition is one bit of kLargePanelPgmPartitionByte. For example, partition 2 gets mask
    // 0x04.
    for (int partition = 0; partition < kLargePanelPgmPartitions; ++partition)
        entries.push_back(
            textEntry(page, group, partitionName(static_cast<Partition>(partition)),
                      check(copy.bit(kLargePanelPgmPartitionByte, partition)),
                      {{kLargePanelPgmPartitionByte, static_cast<std::uint8_t>(1U << partition)}}));
}

void appendUserOutputs(const QString& page, WorkingCopy& copy, const UsersSettings& users,
                       std::vector<ReportEntry>& entries) {
    // Like the page: both grids built without rows, then given the rows of
    // the users once.
    const std::vector<MapGridRow> rows = largeUserOutputRows(userRowTitles(users.users));
    for (const auto& [outputs, group] :
         {std::pair{LargeOutputs::Wired, catalog::lookup("PGMs com fio")},
          std::pair{LargeOutputs::Wireless, catalog::lookup("PGMs sem fio")}}) {
        // The layout is built with no rows and is then given the shared rows computed once above.
        MapGridLayout layout = largeUserOutputLayout(outputs, {});
        layout.rows = rows;
        appendMapGrid(page, group, std::move(layout), copy, entries);
    }
}

void appendZoneBlocks(const QString& page, WorkingCopy& copy, std::vector<ReportEntry>& entries) {
    appendMapGrid(page, QString(), largeZoneBlockLayout(), copy, entries);
}

void appendPatrol(const QString& page, const WorkingCopy& copy, std::vector<ReportEntry>& entries) {
    const std::pair<const char*, int> times[] = {{"Horário de início da Ronda", kPatrolStartAddress},
                                                 {"Horário de fim da Ronda", kPatrolEndAddress}};
    for (const auto& [caption, address] : times)
        entries.push_back(textEntry(page, catalog::lookup(caption), std::nullopt,
                                    patrolTimeText(copy, address), wholeBytes(address, 2)));
    appendSettings(page, patrolSettings(), copy, entries);
}

void appendPgmSchedule(const QString& page, WorkingCopy& copy, std::vector<ReportEntry>& entries) {
    PgmScheduleTableModel grid(copy, copy);
    grid.load();
    appendGrid(
        page, grid,
        [](int row, int column) {
            // After the title column, the columns alternate on and off per day. Column 1 is day 0
            // on, column 2 is day 0 off, and column 3 is day 1 on.
            const int day = (column - 1) / 2;
            const OutputSwitch kind = (column - 1) % 2 == 0 ? OutputSwitch::On : OutputSwitch::Off;
            // Each switch time takes two whole bytes.
            return wholeBytes(scheduleAddress(row, day, kind), 2);
        },
        entries);
}

void appendWifi(const QString& page, const WorkingCopy& copy, std::vector<ReportEntry>& entries) {
    // A model without Wi-Fi adds no entries.
    if (!hasWifi(copy.model())) return;
    const QString item = catalog::lookup(" Wi-Fi ").trimmed();
    appendTextFields(page, item, {{"Nome da rede", kWifiNetworkName}, {"Senha", kWifiPassword, true}}, copy,
                     entries);
}

bool inUserList(int address) {
    // The user count spans two bytes.
    return (address >= kUserListAddress && address <= kUserListEnd) ||
           (address >= kUserCountAddress && address <= kUserCountAddress + 1) ||
           (address >= kUserStampAddress && address <= kUserStampEnd);
}

ReportEntry userListEntry(const QString& page, QByteArrayView image) {
    const auto at = [&](int address) { return static_cast<std::uint8_t>(image[address]); };
    int listed = 0;
    // Counts list entries until one whose bytes 3 and 4 are both zero, or until the list ends. If
    // the third entry holds those zeros, listed is 2.
    for (int entry = kUserListAddress; entry + kUserListEntryBytes - 1 <= kUserListEnd;
         entry += kUserListEntryBytes, ++listed)
        if (at(entry + 3) == 0 && at(entry + 4) == 0) break;
    int minute = 0;
    // The minute shown is the first nonzero stamp byte, or 0 when every stamp byte is zero.
    for (int address = kUserStampAddress; address <= kUserStampEnd && minute == 0; ++address)
        minute = at(address);
    std::vector<PanelBits> places;
    // The places cover the whole list, its count and the stamps, so a change to any of these bytes
    // falls within this one entry.
    for (const auto& [first, last] :
         {std::pair{kUserListAddress, kUserListEnd}, std::pair{kUserCountAddress, kUserCountAddress + 1},
          std::pair{kUserStampAddress, kUserStampEnd}}) {
        const std::vector<PanelBits> bytes = wholeBytes(first, last - first + 1);
        places.insert(places.end(), bytes.begin(), bytes.end());
    }
    ReportEntry entry =
        textEntry(page, catalog::lookup("Lista de senhas"), std::nullopt,
                  catalog::lookup("%1 senhas, minuto %2").arg(listed).arg(minute), std::move(places));
    // For a rewritten entry, configurationDifferences does not compare the value text. It hands
    // the entry to placeRewritten, which matches the differing bytes against the other differing
    // settings.
    entry.rewritten = true;
    return entry;
}

} // namespace vxp::editor
