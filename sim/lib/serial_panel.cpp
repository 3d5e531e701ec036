/*
 * Turns raw bytes from the terminal into panel replies. The frame parser splits each chunk into
 * request frames and counts damaged or stray bytes, PanelBehaviour answers each request, and feed
 * puts an ack byte and a reply frame in the output for each answer. The hang-up flag, the last
 * password answer and any partial frame persist between chunks until reset. attachSerialPanel
 * wires feed to the terminal and resets the panel after every hang-up.
 */
#include "serial_panel.h"

#include "link/frames.h"

namespace vxp::sim {
namespace {

constexpr std::uint8_t kPassword = 0x11;

} // namespace

SerialPanel::SerialPanel(PanelBehaviour& behaviour, SimCounters& counters)
    : behaviour_(behaviour), counters_(counters) {}

SerialPanelOutput SerialPanel::feed(QByteArrayView chunk) {
    SerialPanelOutput output;
    if (hungUp_) return output;
    const ParsedPanelFrames parsed = parser_.feed(chunk);
    counters_.crcErrors += parsed.crcErrors;
    counters_.bytesDiscarded += parsed.bytesDiscarded;
    for (const QByteArray& request : parsed.messages) {
        const PanelAnswer answer = behaviour_.answer(request);
        // A request with no reply gets neither the ack byte nor a frame, and is not counted as
        // sent.
        if (!answer.reply) continue;
        // Byte 1 of the request is compared as its command code, and only password answers are
        // remembered.
        if (static_cast<std::uint8_t>(request[1]) == kPassword) lastAuthReply_ = answer.reply->command();
        output.bytes.append(kSerialAck);
        output.bytes.append(link::panelFrame(*answer.reply));
        ++counters_.repliesSent;
        if (answer.hangUp) {
            hungUp_ = output.hangUp = true;
            // Requests after the hang-up in this chunk go unanswered, and hungUp_ makes later
            // chunks return empty output until reset.
            break;
        }
    }
    return output;
}

void SerialPanel::reset() {
    parser_.reset();
    hungUp_ = false;
    lastAuthReply_.reset();
}

void attachSerialPanel(PtyPair& pty, SerialPanel& panel) {
    QObject::connect(&pty, &PtyPair::bytesReceived, &pty, [&pty, &panel](const QByteArray& chunk) {
        SerialPanelOutput output = panel.feed(chunk);
        if (!output.bytes.isEmpty()) pty.write(output.bytes);
        // A cable has no line to drop: the panel listens again at once.
        if (output.hangUp) panel.reset();
    });
}

} // namespace vxp::sim
