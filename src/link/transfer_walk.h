#pragma once
// The walk of one transfer through its plan, block by block: which read or
// write to send next, where a read's data go, and when the plan is exhausted.
// It knows nothing of time, sockets or widgets; the session engine sends
// request().message, feeds the panel's reply to takeReadReply or
// takeWriteReply, moves on with next() and sends the next request until done().
//
// Choices made here, in plain words:
// - Images are whatever byte arrays the caller passes. A read stores only the
//   bytes that fall inside its image; a write takes only bytes inside its
//   image: a block that runs past the end is cut at the end, a block wholly
//   outside is skipped (nothing is sent, nothing counted), never sent as zeros.
//   configurationImageSize() gives the sizes the plans need; model 52 gets
//   9490 bytes so that its ranges up to address 9489 are kept in its image.
// - A read reply that carries fewer data bytes than were asked for (on any
//   link) is refused: nothing is stored and the walk stays on the block, so
//   the engine retransmits instead of finishing with a hole in the image.
//   Extra data bytes beyond the count asked for are ignored.
// - One request, one reply: a block takes one reply and then refuses every
//   other until next() moves the walk on, so a reply that comes twice never
//   answers a block that was not sent.
// - A whole-configuration download zero-fills the whole configuration image
//   first, so addresses outside the plan never keep another panel's bytes.
//   Single-page, names, events and devices downloads leave the images as they
//   are: a single page lands in an image that holds the other pages' edits.
// - Progress counts the bytes of the plan that were transferred; skipping the
//   unused part of the large panel's user table adds exactly the bytes the
//   total counted for it, and an upload's total leaves out the range that a
//   whole upload passes over, so a completed transfer ends at its total.
// - The longer first read of names extension 1 (models 52 and 65) applies to
//   downloads only: an upload never writes past the range into configuration.
// - Only configuration uploads use the event-code write (0x1A); names and
//   devices always go with 0x13.
#include "catalog/model_catalog.h"
#include "link/transfer_plan.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>

namespace vxp::link {

// The requested actions that run a transfer (their codes in the link state).
enum class TransferAction : std::uint8_t {
    DownloadConfiguration = 2,
    DownloadNames = 3,
    DownloadEvents = 4,
    DownloadDevices = 5,
    UploadConfiguration = 6,
    UploadNames = 7,
    UploadDevices = 9,
};

// The images a transfer fills or sends; a missing one counts as empty.
struct TransferImages {
    QByteArray* configuration = nullptr; // indexed by panel address
    QByteArray* names = nullptr;         // panel address - namesImageBase(model)
    QByteArray* secondNames = nullptr;   // large panel: panel address - kSecondNamesBase
    QByteArray* devices = nullptr;       // panel address - start of the devices range
};

struct TransferSetup {
    TransferAction action = TransferAction::DownloadConfiguration;
    int tabIndex = 0; // 0 = whole configuration; 1..21 = one editor page (configuration only)
    catalog::ModelCode model = 0;
    catalog::FirmwareByte firmware = 0;
    bool tcp = false;             // maximum block 189 instead of 32, 190-byte page entries
    bool stopAtZeroBlock = false; // setting: end a devices transfer at an all-zero block
};

struct TransferRequest {
    enum class Kind { Read, Write, Refused, Done };
    Kind kind = Kind::Done;
    std::uint32_t address = 0;
    int count = 0;      // bytes asked for (read) or carried (write)
    QByteArray message; // length byte first; empty for Refused and Done
};

class TransferWalk {
  public:
    TransferWalk(const TransferSetup& setup, const TransferImages& images);

    // What to send now. Refused: a configuration upload whose block at address
    // 0 is all zero; nothing may be sent and the transfer has failed.
    const TransferRequest& request() const { return request_; }
    bool done() const { return request_.kind == TransferRequest::Kind::Done; }
    bool isUpload() const;
    // Status line of the transfer's start.
    QString statusText() const;

    // A 0x92 reply, length byte first. True when it answered the pending read
    // (data stored, block counted); false when it is refused (wrong code, too
    // few data bytes, no read pending, the block already answered).
    bool takeReadReply(QByteArrayView reply);
    // A 0x93 or 0x9A reply to the pending write; true when it matched and the
    // block counted.
    bool takeWriteReply(QByteArrayView reply);
    // The pending block has taken its reply; next() may move on.
    bool answered() const { return answered_; }
    // Moves to the request after the answered block; nothing before it is answered.
    void next();

    std::uint32_t bytesDone() const { return bytesDone_; }
    std::uint32_t totalBytes() const { return totalBytes_; }
    // Large panel: users whose records are transferred (0 = the whole table).
    int userCount() const { return userCount_; }
    const TransferPlan& plan() const { return ranges_; }

  private:
    struct ImageSlot {
        QByteArray* image;
        qint64 offset;
    };

    void choosePlan();
    ImageSlot slotFor(std::uint32_t address) const;
    int blockLength() const;
    std::uint32_t countedLength(std::size_t rangeIndex) const;
    bool isUserTableJumpDue() const;
    void jumpOverUserTable();
    void advance();
    void prepareRequest();
    bool prepareWrite();
    bool usesEventCodeWrite() const;

    TransferSetup setup_;
    TransferImages images_;
    TransferPlan ranges_;
    bool partial_ = false;
    std::uint32_t base_ = 0;                    // panel address of a names or devices image's first byte
    std::size_t longFirstReadRange_ = SIZE_MAX; // names extension 1 of a 52/65 names download
    std::size_t skippedRange_ = SIZE_MAX;       // index of the range an upload passes over
    std::size_t eventCodeRange_ = SIZE_MAX;
    std::size_t rangeIndex_ = 0;
    std::uint32_t address_ = 0;
    int block_ = 0; // block length at the current address, before any cut at an image's end
    int maxBlock_ = 32;
    int userCount_ = 0;
    bool zeroBlockStop_ = false;
    std::uint32_t bytesDone_ = 0;
    std::uint32_t totalBytes_ = 0;
    TransferRequest request_;
    bool answered_ = false;
};

} // namespace vxp::link
