// Any byte stream from an IP receiver or the cloud relay, in any chunking,
// with time passing between chunks: the handshake ends (linked or failed,
// exactly once) within the time-outs, whatever the relay sends.
#include "link/account_handshake.h"
#include "link/clock.h"
#include "link/cloud_handshake.h"
#include "link/relay_handshake_listener.h"
#include "link/transport.h"

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>

namespace {

void require(bool condition) {
    if (!condition) __builtin_trap();
}

class NullTransport final : public vxp::link::Transport {
  public:
    void open() override {}
    bool isOpen() const override { return true; }
    void write(const QByteArray& bytes) override { require(!bytes.isEmpty()); }
    void close() override {}
};

class CountingListener final : public vxp::link::RelayHandshakeListener {
  public:
    void statusChanged(const QString& line) override { require(!line.isEmpty()); }
    void linked(int relayPathCode) override {
        require(relayPathCode == 0 || (relayPathCode >= 0x45 && relayPathCode <= 0x48));
        ++ends;
    }
    void failed(std::optional<vxp::link::SessionEnd>, const QString& closingStatus) override {
        require(!closingStatus.isEmpty());
        ++ends;
    }
    int ends = 0;
};

// The first byte picks the handshake; then each chunk is a size byte (its top
// bit: let 10 seconds pass first) followed by up to 127 bytes.
template <typename Handshake, typename Config>
void run(const Config& config, const std::uint8_t* data, std::size_t size) {
    vxp::link::ManualClock clock;
    NullTransport transport;
    CountingListener listener;
    Handshake handshake(clock, transport, listener);
    handshake.start(config);
    std::size_t offset = 0;
    while (offset < size) {
        const std::uint8_t header = data[offset++];
        if (header & 0x80) {
            clock.advance(10'000);
            handshake.tick();
        }
        const std::size_t chunk = std::min<std::size_t>(header & 0x7F, size - offset);
        handshake.onBytesReceived(QByteArrayView(data + offset, static_cast<qsizetype>(chunk)));
        offset += chunk;
        require(listener.ends <= 1);
    }
    for (int second = 0; second < 400 && handshake.running(); ++second) {
        clock.advance(1'000);
        handshake.tick();
    }
    require(!handshake.running() && listener.ends == 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    switch (data[0] % 3) {
    case 0:
        run<vxp::link::AccountHandshake>(vxp::link::AccountHandshakeConfig{0x12AB, false, {}}, data + 1,
                                         size - 1);
        break;
    case 1:
        run<vxp::link::AccountHandshake>(
            vxp::link::AccountHandshakeConfig{0x12AB, true, QStringLiteral("123")}, data + 1, size - 1);
        break;
    default:
        run<vxp::link::CloudHandshake>(vxp::link::CloudHandshakeConfig{QStringLiteral("00:1A:3F:FF:0B:C2")},
                                       data + 1, size - 1);
        break;
    }
    return 0;
}
