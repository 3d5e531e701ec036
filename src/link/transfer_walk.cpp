/*
 * Steps one transfer through its chosen plan one block at a time. The constructor picks the ranges
 * and image base for the action and zero-fills the configuration image for a whole download. It
 * also derives the large panel's user count for an upload, sums the total and prepares the first
 * request. The engine then alternates a take*Reply call, which stores or counts the block and sets
 * answered_, with next(), which advances and prepares the following read, write, refusal or Done.
 */
#include "link/transfer_walk.h"

#include "catalog/language.h"
#include "link/command_set.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace vxp::link {
namespace {

using Kind = TransferRequest::Kind;

// A TCP read may ask for up to 189 bytes and a modem read for 32; page entries are sent whole and
// are not capped by these limits.
constexpr int kMaxBlockModem = 32;
constexpr int kMaxBlockTcp = 189;
// Models 52 and 65: the first read of names extension 1 also fetches the ten
// bytes after it, which land in the names image just past the extension.
constexpr int kNamesExtensionExtraRead = 10;

// The large panel's user table: 4096 five-byte records, of which only the
// first "user count" are transferred. Its count sits at 3866 (low), 3867 (high).
constexpr std::uint32_t kUserTableFirst = 8960;
constexpr std::uint32_t kUserTableLast = 29439;
constexpr std::uint32_t kUserRecordLength = 5;
constexpr std::uint32_t kUserCountAddress = 3866;
constexpr int kUserTablePage = 5;
constexpr int kEventCodesPage = 12;

bool allZero(std::span<const std::uint8_t> bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}

std::span<const std::uint8_t> bytesOf(const char* data, qsizetype count) {
    return {reinterpret_cast<const std::uint8_t*>(data), static_cast<std::size_t>(count)};
}

} // namespace

TransferWalk::TransferWalk(const TransferSetup& setup, const TransferImages& images)
    : setup_(setup), images_(images) {
    maxBlock_ = setup_.tcp ? kMaxBlockTcp : kMaxBlockModem;
    const bool configuration = setup_.action == TransferAction::DownloadConfiguration ||
                               setup_.action == TransferAction::UploadConfiguration;
    // Only configuration actions have pages, so every other action runs with tabIndex 0 and never
    // takes the user-table page paths.
    if (!configuration) setup_.tabIndex = 0;
    choosePlan();

    if (setup_.action == TransferAction::DownloadConfiguration && setup_.tabIndex == 0 &&
        images_.configuration)
        images_.configuration->fill('\0');

    // The stored count is little-endian at 3866 and 3867, and the walk keeps one more than it. For
    // example, bytes 2 and 0 give userCount_ 3, so records 8960 to 8974 are sent. An image of 3867
    // bytes or fewer leaves stored at 0, which still gives 1.
    const bool userTablePlan = setup_.tabIndex == 0 || setup_.tabIndex == kUserTablePage;
    if (setup_.action == TransferAction::UploadConfiguration && catalog::isLargePanel(setup_.model) &&
        userTablePlan) {
        const QByteArray* image = images_.configuration;
        int stored = 0;
        if (image && image->size() > static_cast<qsizetype>(kUserCountAddress + 1))
            stored = static_cast<std::uint8_t>(image->at(kUserCountAddress)) |
                     static_cast<std::uint8_t>(image->at(kUserCountAddress + 1)) << 8;
        userCount_ = stored + 1;
    }

    for (std::size_t i = 0; i < ranges_.size(); ++i)
        totalBytes_ += countedLength(i);
    if (!ranges_.empty()) {
        address_ = ranges_.front().first;
        block_ = blockLength();
    }
    prepareRequest();
}

void TransferWalk::choosePlan() {
    const WholeConfigurationPlan whole = wholeConfigurationPlan(setup_.model, setup_.firmware);
    const NamedRanges& named = whole.named;
    switch (setup_.action) {
    case TransferAction::DownloadNames:
    case TransferAction::UploadNames:
        ranges_ = namesTransferRanges(setup_.model);
        base_ = namesImageBase(setup_.model);
        // Range 1 of namesTransferRanges is names extension 1, whose first read blockLength()
        // lengthens.
        if (setup_.action == TransferAction::DownloadNames && catalog::isExtendedBus(setup_.model))
            longFirstReadRange_ = 1;
        break;
    case TransferAction::DownloadEvents:
        if (named.eventPointer && named.events) ranges_ = {*named.eventPointer, *named.events};
        break;
    case TransferAction::DownloadDevices:
    case TransferAction::UploadDevices:
        if (named.devices) {
            ranges_ = {*named.devices};
            base_ = named.devices->first;
        }
        break;
    case TransferAction::DownloadConfiguration:
    case TransferAction::UploadConfiguration:
        if (setup_.tabIndex != 0) {
            partial_ = true;
            ranges_ = partialPlan(setup_.model, setup_.firmware, setup_.tabIndex, setup_.tcp);
            break;
        }
        ranges_ = whole.ranges;
        // The event-code range is the plan's last index, and skippedOnUpload is turned from a
        // count from 1 into an index.
        if (setup_.action == TransferAction::UploadConfiguration) {
            if (whole.skippedOnUpload > 0)
                skippedRange_ = static_cast<std::size_t>(whole.skippedOnUpload - 1);
            // The event-code area closes every plan but the communicator's.
            if (!catalog::isCommunicator(setup_.model)) eventCodeRange_ = ranges_.size() - 1;
        }
        break;
    }
}

bool TransferWalk::isUpload() const {
    return setup_.action == TransferAction::UploadConfiguration ||
           setup_.action == TransferAction::UploadNames || setup_.action == TransferAction::UploadDevices;
}

QString TransferWalk::statusText() const {
    switch (setup_.action) {
    case TransferAction::DownloadConfiguration:
        return catalog::lookup("Recebendo configurações");
    case TransferAction::DownloadNames:
        return catalog::lookup("Recebendo mensagens");
    case TransferAction::DownloadEvents:
        return catalog::lookup("Recebendo eventos");
    case TransferAction::DownloadDevices:
        return catalog::lookup("Recebendo dispositivos");
    case TransferAction::UploadConfiguration:
        return catalog::lookup("Transmitindo configurações");
    case TransferAction::UploadNames:
        return catalog::lookup("Transmitindo mensagens");
    case TransferAction::UploadDevices:
        return catalog::lookup("Transmitindo dispositivos");
    }
    return {};
}

// Offsets may be negative or lie past the image; callers check them against the image size before
// touching bytes. Example: a large-panel names address of 254250 maps to offset 9 of the second
// names image.
TransferWalk::ImageSlot TransferWalk::slotFor(std::uint32_t address) const {
    switch (setup_.action) {
    case TransferAction::DownloadDevices:
    case TransferAction::UploadDevices:
        return {images_.devices, qint64(address) - base_};
    case TransferAction::DownloadNames:
    case TransferAction::UploadNames:
        if (catalog::isLargePanel(setup_.model) && address >= kSecondNamesBase)
            return {images_.secondNames, qint64(address) - kSecondNamesBase};
        return {images_.names, qint64(address) - base_};
    default:
        return {images_.configuration, qint64(address)};
    }
}

// Example: extension 1, {1792, 1803}, of an extended-bus names download is first read as min(12 +
// 10, maxBlock_) = 22 bytes. With base 1792, the extra ten bytes land at offsets 12 to 21 of the
// names image, and advance() then finds 1814 past 1803. Otherwise a modem read of {0, 239} takes
// seven blocks of 32 and one of 16.
int TransferWalk::blockLength() const {
    const AddressRange& range = ranges_[rangeIndex_];
    const int remaining = static_cast<int>(range.last - address_ + 1);
    if (partial_) return remaining; // one command per page entry, of exactly its length
    if (rangeIndex_ == longFirstReadRange_ && address_ == range.first)
        return std::min(static_cast<int>(range.length()) + kNamesExtensionExtraRead, maxBlock_);
    return std::min(remaining, maxBlock_);
}

std::uint32_t TransferWalk::countedLength(std::size_t rangeIndex) const {
    return rangeIndex == skippedRange_ ? 0 : ranges_[rangeIndex].length();
}

// With userCount_ 3, the jump is due from address 8975 on; a userCount_ of 0 never triggers it.
bool TransferWalk::isUserTableJumpDue() const {
    return catalog::isLargePanel(setup_.model) && userCount_ > 0 && address_ >= kUserTableFirst &&
           address_ <= kUserTableLast &&
           address_ >= kUserTableFirst + kUserRecordLength * static_cast<std::uint32_t>(userCount_);
}

// Continues at the first range that starts after the user table, counting the
// bytes passed over as done.
void TransferWalk::jumpOverUserTable() {
    // Example: at 8975 in {8960, 29439}, the rest of the range, 20465 bytes, is counted as done.
    // Following ranges that start at or below 29439 are also counted before the walk resumes at
    // the next range.
    std::uint32_t skipped = ranges_[rangeIndex_].last - address_ + 1;
    std::size_t next = rangeIndex_ + 1;
    while (next < ranges_.size() && ranges_[next].first <= kUserTableLast)
        skipped += countedLength(next++);
    bytesDone_ += skipped;
    rangeIndex_ = next;
    if (rangeIndex_ < ranges_.size()) address_ = ranges_[rangeIndex_].first;
}

void TransferWalk::advance() {
    // A devices transfer that met an all-zero block ends here by moving past the last range.
    if (zeroBlockStop_) {
        rangeIndex_ = ranges_.size();
        return;
    }
    const std::uint64_t next = std::uint64_t(address_) + static_cast<std::uint64_t>(block_);
    if (next <= ranges_[rangeIndex_].last) {
        address_ = static_cast<std::uint32_t>(next);
        if (isUserTableJumpDue()) jumpOverUserTable();
    } else {
        ++rangeIndex_;
        if (rangeIndex_ == skippedRange_) ++rangeIndex_;
        if (rangeIndex_ < ranges_.size()) {
            address_ = ranges_[rangeIndex_].first;
            // Each page-5 entry is a range of its own, so the user-table check must also run when
            // a new entry begins.
            if (setup_.tabIndex == kUserTablePage && isUserTableJumpDue()) jumpOverUserTable();
        }
    }
    if (rangeIndex_ < ranges_.size()) block_ = blockLength();
}

void TransferWalk::prepareRequest() {
    for (;;) {
        if (rangeIndex_ >= ranges_.size()) {
            request_ = {};
            return;
        }
        if (!isUpload()) {
            request_ = {Kind::Read, address_, block_,
                        readRequest(setup_.model, address_, static_cast<std::uint8_t>(block_))};
            return;
        }
        if (prepareWrite()) return;
        advance(); // the block lies wholly outside its image: nothing to send
    }
}

bool TransferWalk::usesEventCodeWrite() const {
    return setup_.action == TransferAction::UploadConfiguration &&
           (setup_.tabIndex == kEventCodesPage || rangeIndex_ == eventCodeRange_);
}

// Returns false when the address lies outside its image, which makes prepareRequest() skip the
// block. Example: a 9215-byte image and a 32-byte block at 9200 send 15 bytes.
bool TransferWalk::prepareWrite() {
    zeroBlockStop_ = false;
    const ImageSlot slot = slotFor(address_);
    const qint64 size = slot.image ? slot.image->size() : 0;
    if (slot.offset < 0 || slot.offset >= size) return false;
    const auto count = static_cast<int>(std::min<qint64>(block_, size - slot.offset));
    const auto data = bytesOf(slot.image->constData() + slot.offset, count);
    const bool zero = allZero(data);
    if (setup_.action == TransferAction::UploadDevices && zero) zeroBlockStop_ = setup_.stopAtZeroBlock;

    if (usesEventCodeWrite()) {
        request_ = {Kind::Write, address_, count, eventCodeWriteRequest(setup_.model, address_, data)};
    } else if (setup_.action == TransferAction::UploadConfiguration && address_ == 0 && zero) {
        request_ = {Kind::Refused, address_, count, {}};
    } else {
        request_ = {Kind::Write, address_, count, writeRequest(setup_.model, address_, data)};
    }
    return true;
}

void TransferWalk::next() {
    if (!answered_) return;
    answered_ = false;
    advance();
    prepareRequest();
}

bool TransferWalk::takeReadReply(QByteArrayView reply) {
    if (request_.kind != Kind::Read || answered_ || reply.size() < 2) return false;
    if (static_cast<std::uint8_t>(reply[1]) !=
        (static_cast<std::uint8_t>(RequestCode::ReadMemory) | kReplyBit))
        return false;
    // The length byte also counts the code byte, and the data are further bounded by what arrived
    // after the two header bytes. Example: a 32-byte read needs a length byte of at least 33 and
    // at least 34 reply bytes.
    const qsizetype declared = static_cast<qsizetype>(static_cast<std::uint8_t>(reply[0])) - 1;
    if (std::min(declared, reply.size() - 2) < request_.count) return false;
    const auto data = bytesOf(reply.data() + 2, request_.count);

    const ImageSlot slot = slotFor(address_);
    const qint64 size = slot.image ? slot.image->size() : 0;
    if (slot.offset >= 0 && slot.offset < size) {
        const auto fits = static_cast<std::size_t>(std::min<qint64>(request_.count, size - slot.offset));
        std::memcpy(slot.image->data() + slot.offset, data.data(), fits);
    }

    if (setup_.action == TransferAction::DownloadDevices && allZero(data))
        zeroBlockStop_ = setup_.stopAtZeroBlock;
    // In the large panel's plan, the count block at 3866 comes before the user table, so the jump
    // over unused records can apply during the same download.
    if (setup_.action == TransferAction::DownloadConfiguration && catalog::isLargePanel(setup_.model) &&
        address_ == kUserCountAddress && data.size() >= 2)
        userCount_ = (data[0] | data[1] << 8) + 1;

    // Only bytes within the range are counted, so the 22-byte first read of a 12-byte names
    // extension adds 12.
    const std::uint32_t inRange = ranges_[rangeIndex_].last - address_ + 1;
    bytesDone_ += std::min(static_cast<std::uint32_t>(request_.count), inRange);
    answered_ = true;
    return true;
}

bool TransferWalk::takeWriteReply(QByteArrayView reply) {
    if (request_.kind != Kind::Write || answered_ || reply.size() < 2) return false;
    // The reply must carry the request's own code with the reply bit set, so both the ordinary
    // write and the event-code write are matched by their own replies.
    const auto expected =
        static_cast<std::uint8_t>(static_cast<std::uint8_t>(request_.message[1]) | kReplyBit);
    if (static_cast<std::uint8_t>(reply[1]) != expected) return false;
    bytesDone_ += static_cast<std::uint32_t>(request_.count);
    answered_ = true;
    return true;
}

} // namespace vxp::link
