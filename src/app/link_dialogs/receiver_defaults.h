#pragma once
// What the receiver editor proposes for a new IP receiver.
#include <QString>

namespace vxp::app {

inline constexpr int kNewReceiverPort = 9010;
// The very first receiver usually runs on this computer.
inline constexpr char kFirstReceiverAddress[] = "127.0.0.1";

// "Receptor IP " and the computer's name, without the word that starts with
// "RECEPTOR" in that name (a computer named after its receiver role would
// otherwise say it twice), at most 30 characters.
QString firstReceiverDescription(const QString& computerName);

} // namespace vxp::app
