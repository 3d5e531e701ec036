#pragma once
// The large panel's own pages in words: its users, its wired PGMs, the
// users and zones that switch its outputs, the patrol round, the weekly PGM
// schedule, the devices of its bus, and the user password list its image
// keeps beside the users.
#include "editor/report/report_entry.h"
#include "editor/users/users_settings.h"

#include <QByteArrayView>

#include <vector>

namespace vxp::editor {

// "Senhas": one row per fixed user and per numbered user with a password;
// the passwords secret. A password's place is its slot's stamp byte. The
// users are those of the copy, read once for this page and the next.
void appendUsers(const QString& page, WorkingCopy& copy, const UsersSettings& users,
                 std::vector<ReportEntry>& entries);
void appendLargePanelPgms(const QString& page, WorkingCopy& copy, std::vector<ReportEntry>& entries);
// "PGM de usuário": the wired and the wireless outputs each user may switch.
void appendUserOutputs(const QString& page, WorkingCopy& copy, const UsersSettings& users,
                       std::vector<ReportEntry>& entries);
// "Bloco PGM": the zones of each block.
void appendZoneBlocks(const QString& page, WorkingCopy& copy, std::vector<ReportEntry>& entries);
void appendPatrol(const QString& page, const WorkingCopy& copy, std::vector<ReportEntry>& entries);
void appendPgmSchedule(const QString& page, WorkingCopy& copy, std::vector<ReportEntry>& entries);
// The Wi-Fi network's name and password (secret).
void appendWifi(const QString& page, const WorkingCopy& copy, std::vector<ReportEntry>& entries);

// The user password list, its count and the stamps as the image holds them:
// bytes rebuilt from the passwords at every save, so they read as one entry
// of "Senhas" (number of passwords listed, minute of the rebuild) marked
// rewritten.
ReportEntry userListEntry(const QString& page, QByteArrayView image);
// Whether the address belongs to the list, its count or the stamps: bytes the
// working copy does not keep but rebuilds from the passwords.
bool inUserList(int address);

} // namespace vxp::editor
