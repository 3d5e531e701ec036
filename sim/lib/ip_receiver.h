#pragma once
// The IP receiver of a monitoring company, as the relay policy of the
// simulator: identifies the application (0xE0), verifies accounts (0xE3),
// joins the program to the panel of an account (0xE4) and takes the
// monitoring-company code (0xEA). Every answer can be forced, so tests reach
// each outcome of the program's handshake.
#include "hosted_panel.h"
#include "relay_server.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace vxp::sim {

struct IpReceiverAnswers {
    std::uint8_t identifyResult = 1;
    // Answers to the verifies of each connection, in turn; once used up, and
    // when empty: 1 for an account with a panel, 2 while another program is
    // linked to it, 0 for an unknown account.
    std::vector<std::uint8_t> verifyResults;
    // Unset: 1 when the account's panel is there and free, 0 otherwise.
    std::optional<std::uint8_t> linkResult;
    std::uint8_t companyResult = 1;
};

class IpReceiver final : public RelayPolicy {
  public:
    // Panels by their account text (four upper-case hexadecimal digits).
    IpReceiver(IpReceiverAnswers answers, std::map<QString, HostedPanel*> panels);

    RelayDecision answer(const RelaySession& session, const QByteArray& frame) override;

  private:
    std::uint8_t verifyResult(const RelaySession& session, const HostedPanel* panel) const;
    HostedPanel* panelOf(const QByteArray& frame) const;

    IpReceiverAnswers answers_;
    std::map<QString, HostedPanel*> panels_;
};

} // namespace vxp::sim
