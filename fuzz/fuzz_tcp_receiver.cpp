// Any byte stream, in any chunking, on a TCP link. A frame ends by its count
// byte at position 257 at the latest, and only a cloud acknowledgement taking
// that last place leaves the position there, so it never goes beyond.
#include "fuzz_receiver_harness.h"
#include "link/tcp_receiver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t lastFramePosition = 0xFF + 2;
    vxp::link::fuzzing::feedInChunks<vxp::link::TcpReceiver>(data, size, lastFramePosition + 1);
    return 0;
}
