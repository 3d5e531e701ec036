#pragma once
// The command lines of the relay simulators, `vxp-panelsim receiver ...` and
// `vxp-panelsim cloud ...`. Options of the relay come first; then each
// hosted panel is named (--account HHHH, --mac XX:XX:XX:XX:XX:XX) and
// followed by its own panel options, as vxp-panelsim takes them (--model,
// --firmware, --password, --random-memory, --memory, --dump, faults...).
#include "ip_receiver.h"
#include "panelsim_options.h"

#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

namespace vxp::sim {

struct HostedPanelOptions {
    QString id; // "12AB" for an account, "00:1A:3F:FF:0B:C2" for a MAC, upper case
    PanelSimOptions panel;
};

struct ReceiverSimOptions {
    quint16 port = 0; // 0 = any free port
    IpReceiverAnswers answers;
    std::vector<HostedPanelOptions> panels;
};

struct CloudSimOptions {
    quint16 port = 0;
    int silentRequests = 0;
    std::vector<HostedPanelOptions> panels;
};

// arguments[0] is the program; the mode word is not among them. Gives the
// options, the help text (--help), or the reason the command line is refused.
std::variant<ReceiverSimOptions, UsageText, QString> parseReceiverSimOptions(const QStringList& arguments);
std::variant<CloudSimOptions, UsageText, QString> parseCloudSimOptions(const QStringList& arguments);

} // namespace vxp::sim
