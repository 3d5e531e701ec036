// Any panel replies fed to a transfer walk and to the partition-reply
// handling: the first bytes choose model, action, link and image size, the
// rest is cut into replies (a count byte, then that many bytes). Images have
// exactly their size, so the sanitizers catch any byte stored past an end.
#include "link/command_set.h"
#include "link/transfer_walk.h"

#include <cstddef>
#include <cstdint>

namespace {

class NullTarget final : public vxp::link::PartitionTarget {
  public:
    void setPartitionSwitchBit0(bool) override {}
    void replaceBytes(int, std::span<const std::uint8_t> bytes) override {
        for (std::uint8_t b : bytes)
            sum += b;
    }
    unsigned sum = 0;
};

constexpr vxp::link::TransferAction kActions[]{
    vxp::link::TransferAction::DownloadConfiguration, vxp::link::TransferAction::DownloadNames,
    vxp::link::TransferAction::DownloadEvents,        vxp::link::TransferAction::DownloadDevices,
    vxp::link::TransferAction::UploadConfiguration,   vxp::link::TransferAction::UploadNames,
    vxp::link::TransferAction::UploadDevices,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vxp::link;
    if (size < 4) return 0;
    const auto models = vxp::catalog::knownModels();
    const auto model = models[data[0] % models.size()];
    const TransferAction action = kActions[data[1] % std::size(kActions)];
    const bool tcp = data[1] & 0x80;
    const int tab = data[2] % 23;
    const qsizetype imageSize = static_cast<qsizetype>(data[3]) * 40;
    QByteArray configuration(imageSize, '\x01'), names(imageSize, '\x01'), second(imageSize, '\x01'),
        devices(imageSize, '\x01');
    TransferWalk walk({action, tab, model, 0, tcp, true}, {&configuration, &names, &second, &devices});
    NullTarget target;

    std::size_t at = 4;
    while (at < size && !walk.done()) {
        const std::size_t length = std::min<std::size_t>(data[at], size - at - 1);
        const QByteArrayView reply(reinterpret_cast<const char*>(data + at + 1),
                                   static_cast<qsizetype>(length));
        at += length + 1;
        const bool taken = walk.request().kind == TransferRequest::Kind::Read ? walk.takeReadReply(reply)
                                                                              : walk.takeWriteReply(reply);
        if (taken) walk.next();
        applyPartitionReply(static_cast<std::uint8_t>(61 + length % 4), model, reply, target);
    }
    return 0;
}
