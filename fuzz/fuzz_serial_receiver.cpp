// Any byte stream, in any chunking, on the serial link.
#include "fuzz_receiver_harness.h"
#include "link/serial_receiver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vxp::link::fuzzing::feedInChunks<vxp::link::SerialReceiver>(data, size, vxp::link::kReceiveBufferSize);
    return 0;
}
