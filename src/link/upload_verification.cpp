/*
 * Works out which panel addresses an upload writes, prepares inverted copies of the sent images
 * for a read-back download to fill, and counts the bytes that differ afterwards. writtenRanges
 * replays the upload's own TransferWalk, acknowledging each write itself, and merges the blocks it
 * collects. The constructor takes the written ranges and the inverted copies from the images
 * before they are sent. readBackImages hands out pointers into this object, and compare runs once
 * the read-back has filled them. windowsOf places both the sent and the read-back images at panel
 * addresses the same way, so byteAt looks up one address in either set.
 */
#include "link/upload_verification.h"

#include "catalog/language.h"
#include "link/command_set.h"

#include <algorithm>
#include <vector>

namespace vxp::link {
namespace {

// Part of the panel memory held by one image: byte i is panel address first + i.
struct ImageWindow {
    // Panel address of the image's byte 0.
    std::uint32_t first = 0;
    const QByteArray* image = nullptr;
};

// The images of a transfer, read only.
struct ImagesToCompare {
    const QByteArray* configuration;
    const QByteArray* names;
    const QByteArray* secondNames;
    const QByteArray* devices;
};

// Devices go at the start of the plan's devices range; with no such range there are no windows,
// every lookup is empty on both sides and nothing differs. Names use two windows, and every other
// action puts the configuration at address 0.
std::vector<ImageWindow> windowsOf(const TransferSetup& setup, const ImagesToCompare& images) {
    switch (setup.action) {
    case TransferAction::UploadDevices: {
        const auto range = wholeConfigurationPlan(setup.model, setup.firmware).named.devices;
        if (!range) return {};
        return {{range->first, images.devices}};
    }
    case TransferAction::UploadNames:
        return {{namesImageBase(setup.model), images.names}, {kSecondNamesBase, images.secondNames}};
    default:
        return {{0, images.configuration}};
    }
}

// The byte at a panel address: in the window that starts last at or before it.
std::optional<char> byteAt(const std::vector<ImageWindow>& windows, std::uint32_t address) {
    // Picks the window with the greatest start not above the address. Example: windows at 0 and
    // 100, address 150: the window at 100 is used, at offset 50.
    const ImageWindow* found = nullptr;
    for (const ImageWindow& window : windows)
        if (window.first <= address && (!found || window.first > found->first)) found = &window;
    if (!found || !found->image) return std::nullopt;
    const qint64 offset = qint64(address) - found->first;
    // A null image or an address past its end gives no byte; two missing bytes compare equal in
    // compare.
    if (offset >= found->image->size()) return std::nullopt;
    return found->image->at(offset);
}

// Sorts by start, then joins blocks that overlap or touch. Example: 0-9, 10-19 and 25-30 become
// 0-19 and 25-30.
TransferPlan merged(TransferPlan blocks) {
    std::sort(blocks.begin(), blocks.end(),
              [](const AddressRange& a, const AddressRange& b) { return a.first < b.first; });
    TransferPlan result;
    for (const AddressRange& block : blocks) {
        if (!result.empty() && block.first <= result.back().last + 1)
            result.back().last = std::max(result.back().last, block.last);
        else
            result.push_back(block);
    }
    return result;
}

// Every complemented byte differs from its original, so a byte the read-back never overwrites is
// counted as different. A null image gives an empty array.
QByteArray inverted(const QByteArray* image) {
    if (!image) return {};
    QByteArray copy(*image);
    for (char& byte : copy)
        byte = static_cast<char>(~byte);
    return copy;
}

} // namespace

std::optional<RequestedAction> readBackActionOf(RequestedAction upload) {
    switch (upload) {
    case RequestedAction::UploadConfiguration:
        return RequestedAction::DownloadConfiguration;
    case RequestedAction::UploadNames:
        return RequestedAction::DownloadNames;
    case RequestedAction::UploadDevices:
        return RequestedAction::DownloadDevices;
    default:
        return std::nullopt;
    }
}

TransferPlan writtenRanges(const TransferSetup& upload, const TransferImages& sent) {
    TransferWalk walk(upload, sent);
    TransferPlan blocks;
    while (walk.request().kind == TransferRequest::Kind::Write) {
        const TransferRequest& write = walk.request();
        // Inclusive range, for example address 100 and count 16 give 100-115.
        blocks.push_back({write.address, write.address + static_cast<std::uint32_t>(write.count) - 1});
        // A two-byte reply whose second byte is the write's message byte 1 with kReplyBit set, fed
        // back so the walk moves on as if the panel had answered.
        const char acknowledgement[] = {1, static_cast<char>(write.message.at(1) | kReplyBit)};
        walk.takeWriteReply(QByteArrayView(acknowledgement, sizeof acknowledgement));
        walk.next();
    }
    // The loop stops at the first request that is not a write; a refusal discards every block
    // collected.
    if (walk.request().kind == TransferRequest::Kind::Refused) return {};
    return merged(std::move(blocks));
}

QString uploadMismatchText(const UploadMismatch& mismatch) {
    return catalog::lookup("Falha na verificação do envio") + QStringLiteral(": ") +
           catalog::lookup("primeiro endereço diferente") +
           QStringLiteral(" %1, %2 ").arg(mismatch.firstAddress).arg(mismatch.differingBytes) +
           catalog::lookup("bytes diferentes");
}

// An action with no read-back falls back to DownloadConfiguration.
UploadVerification::UploadVerification(const TransferSetup& upload, const TransferImages& sent)
    : upload_(upload), sent_(sent),
      readBackAction_(readBackActionOf(static_cast<RequestedAction>(upload.action))
                          .value_or(RequestedAction::DownloadConfiguration)),
      written_(writtenRanges(upload, sent)), configuration_(inverted(sent.configuration)),
      names_(inverted(sent.names)), secondNames_(inverted(sent.secondNames)),
      devices_(inverted(sent.devices)) {}

TransferImages UploadVerification::readBackImages() {
    // Only subjects the upload sent get a buffer; the rest stay null. The pointers point into this
    // object, so it must outlive the read-back.
    const auto pointer = [](const QByteArray* sent, QByteArray& own) { return sent ? &own : nullptr; };
    return {pointer(sent_.configuration, configuration_), pointer(sent_.names, names_),
            pointer(sent_.secondNames, secondNames_), pointer(sent_.devices, devices_)};
}

// written_ is ascending, so the first difference found is the lowest. Example: range 10-12 with
// bytes 11 and 12 differing gives first address 11 and 2 bytes.
std::optional<UploadMismatch> UploadVerification::compare() const {
    const std::vector<ImageWindow> sent =
        windowsOf(upload_, {sent_.configuration, sent_.names, sent_.secondNames, sent_.devices});
    const std::vector<ImageWindow> readBack =
        windowsOf(upload_, {&configuration_, &names_, &secondNames_, &devices_});
    UploadMismatch mismatch;
    for (const AddressRange& range : written_) {
        for (std::uint32_t address = range.first; address <= range.last; ++address) {
            if (byteAt(sent, address) == byteAt(readBack, address)) continue;
            if (mismatch.differingBytes == 0) mismatch.firstAddress = address;
            ++mismatch.differingBytes;
        }
    }
    if (mismatch.differingBytes == 0) return std::nullopt;
    return mismatch;
}

} // namespace vxp::link
