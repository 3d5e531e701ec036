#pragma once
// A panel at the far end of an in-memory link: a Transport whose peer is the
// simulator's panel behaviour, framed as the link kind frames it (the network
// frame on TCP links, the acknowledgement byte and the panel frame on the
// modem and the serial cable). It answers only when the test says so, one
// request at a time or all of them, so a test on a manual clock decides what
// the program sees and when; it can also hold an answer back, lose a request,
// put any bytes on the line and drop the line. What it served, its memory and
// its live state stay readable.
#include "live_state.h"
#include "network_frame_parser.h"
#include "panel_behaviour.h"
#include "panel_frame_parser.h"
#include "panel_memory.h"
#include "sim_counters.h"

#include "link/frames.h"
#include "link/link_kind.h"
#include "link/transport.h"

#include <QByteArray>
#include <QDateTime>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

namespace vxp::sim {

// One request the panel took: its command and, for memory reads and writes,
// the address and byte count it named.
struct ServedRequest {
    std::uint8_t code = 0;
    std::uint32_t address = 0;
    int count = 0;
    friend bool operator==(const ServedRequest&, const ServedRequest&) = default;
};

void PrintTo(const ServedRequest& request, std::ostream* os);

class InMemoryPanel final : public link::Transport {
  public:
    // Seed of the memory's contents, so that every byte a transfer moves is known.
    static constexpr std::uint64_t kMemorySeed = 7;

    explicit InMemoryPanel(link::LinkKind kind, PanelConfig config = {});
    // A panel of the model and firmware, set up as any new one.
    InMemoryPanel(link::LinkKind kind, catalog::ModelCode model,
                  catalog::FirmwareByte firmware = PanelIdentity{}.firmware);

    void open() override;
    bool isOpen() const override { return open_; }
    // Takes the program's bytes; the requests in them wait for an answer.
    void write(const QByteArray& bytes) override;
    void close() override;

    // Requests received and not yet answered, ignored or taken.
    std::size_t pendingRequests() const { return pending_.size(); }
    // The oldest of them (length byte, command, payload).
    const QByteArray& nextRequest() const { return pending_.front(); }
    // Serves the oldest request and sends its answer; false when none waits.
    bool answerNext();
    // Answers until no request waits, also those sent in reaction to an answer.
    void answerAll();
    // Serves the oldest request and gives its answer to the test instead of
    // the line (nothing when the panel stays silent to it).
    std::optional<link::Message> takeAnswer();
    // The same, as the bytes the line would carry (empty for silence).
    QByteArray takeAnswerBytes();
    // The oldest request is lost on the way: the panel never sees it.
    void ignoreNext();
    // Puts bytes on the line as they are.
    void inject(const QByteArray& bytes);
    // The far end goes away; the program hears closed().
    void dropLine();
    // A message as this panel sends it on its link.
    QByteArray wire(const link::Message& message) const;
    // The request message (length byte first) that a frame the program wrote
    // carries; empty when it holds none.
    QByteArray messageIn(const QByteArray& frame) const;

    // The time of day the panel's clock shows from now on (a fixed time until set).
    void setPanelTime(const QDateTime& time) { panelTime_ = time; }
    // Changes the panel's setup (password answer, identity); memory and live
    // state stay as they are.
    void reconfigure(const std::function<void(PanelConfig&)>& change);

    const PanelConfig& config() const { return config_; }
    const std::vector<QByteArray>& writes() const { return writes_; }
    int closeCalls() const { return closeCalls_; }
    // Every request served, in order.
    const std::vector<ServedRequest>& served() const { return served_; }
    // Only the memory reads and writes among them.
    std::vector<ServedRequest> memoryRequests() const;
    PanelMemory& memory() { return memory_; }
    const PanelMemory& memory() const { return memory_; }
    LiveState& live() { return behaviour_->live(); }
    const SimCounters& counters() const { return counters_; }

  private:
    ServedRequest describe(const QByteArray& request) const;
    PanelAnswer serveNext();
    void makeBehaviour();

    link::LinkKind kind_;
    PanelConfig config_;
    PanelMemory memory_;
    SimCounters counters_;
    QDateTime panelTime_{QDate(2024, 1, 1), QTime(12, 0)};
    std::optional<PanelBehaviour> behaviour_;
    NetworkFrameParser networkParser_;
    PanelFrameParser panelParser_;
    bool open_ = true;
    int closeCalls_ = 0;
    std::vector<QByteArray> writes_;
    std::deque<QByteArray> pending_;
    std::vector<ServedRequest> served_;
};

} // namespace vxp::sim
