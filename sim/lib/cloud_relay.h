#pragma once
// The maker's cloud relay, as the relay policy of the simulator: a request
// 0xE5 that names the MAC address of a hosted panel is answered with the
// single byte 0xFE and joins the program to that panel. A request for an
// unknown or busy panel gets no answer, as the program then tries once more
// and gives up.
#include "hosted_panel.h"
#include "relay_server.h"

#include "link/relay_requests.h"

#include <map>

namespace vxp::sim {

class CloudRelay final : public RelayPolicy {
  public:
    // silentRequests: requests of each connection left unanswered before the
    // relay answers, to exercise the program's second attempt.
    CloudRelay(std::map<link::MacAddress, HostedPanel*> panels, int silentRequests = 0);

    RelayDecision answer(const RelaySession& session, const QByteArray& frame) override;

  private:
    std::map<link::MacAddress, HostedPanel*> panels_;
    int silentRequests_;
};

} // namespace vxp::sim
