#pragma once
// The network pages in words: the IP monitoring servers, the GPRS chips and
// DNS servers, the communicator's chips, servers, account and password. SIM
// passwords, PINs and the remote password are secret.
#include "editor/report/report_entry.h"

#include <vector>

namespace vxp::editor {

void appendIpMonitoring(const QString& page, const WorkingCopy& copy, std::vector<ReportEntry>& entries);
void appendGprsChips(const QString& page, const WorkingCopy& copy, std::vector<ReportEntry>& entries);
void appendCommunicatorGeneral(const QString& page, const WorkingCopy& copy,
                               std::vector<ReportEntry>& entries);
void appendCommunicatorAdvanced(const QString& page, const WorkingCopy& copy,
                                std::vector<ReportEntry>& entries);

} // namespace vxp::editor
