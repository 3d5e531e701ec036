#pragma once
// Whether the panel holds what an upload sent: the ranges the upload writes,
// the download that reads them back into images of its own, and the byte by
// byte comparison.
//
// Choices made here, in plain words:
// - The written ranges are what the upload's own walk sends, block by block:
//   a whole upload passes over its skipped range (the read-only 1776-1781),
//   the large panel's unused user records, and a devices upload may stop at
//   an all-zero block. No plan writes the other read-only range (1009-1022),
//   so nothing read-only is ever compared.
// - The read-back is the download of the same subject and page. It walks the
//   same plan, so it reads every written block (a whole configuration also
//   reads its skipped range, which is not compared) and costs the round trips
//   of the upload, no more.
// - The read-back images start as the sent bytes inverted: a written byte
//   that the read-back did not reach counts as different, never as equal.
#include "link/link_kind.h"
#include "link/transfer_plan.h"
#include "link/transfer_walk.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace vxp::link {

struct UploadMismatch {
    std::uint32_t firstAddress = 0; // the lowest written address the panel gave back otherwise
    int differingBytes = 0;         // over all written ranges
    friend bool operator==(const UploadMismatch&, const UploadMismatch&) = default;
};

// The download that reads back what an upload writes; none for any other action.
std::optional<RequestedAction> readBackActionOf(RequestedAction upload);

// The panel addresses the upload writes, in ascending order, merged; empty
// when the upload would be refused.
TransferPlan writtenRanges(const TransferSetup& upload, const TransferImages& sent);

// "Falha na verificação do envio: primeiro endereço diferente N, M bytes diferentes"
QString uploadMismatchText(const UploadMismatch& mismatch);

// One upload's verification: built before the upload starts (from the images
// it is about to send, which stay as they are until it is compared).
class UploadVerification {
  public:
    UploadVerification(const TransferSetup& upload, const TransferImages& sent);

    RequestedAction readBackAction() const { return readBackAction_; }
    int tabIndex() const { return upload_.tabIndex; }
    // Where the read-back lands.
    TransferImages readBackImages();
    const TransferPlan& written() const { return written_; }
    // After the read-back: nothing when the panel gave back every written byte.
    std::optional<UploadMismatch> compare() const;

  private:
    TransferSetup upload_;
    TransferImages sent_;
    RequestedAction readBackAction_;
    TransferPlan written_;
    QByteArray configuration_;
    QByteArray names_;
    QByteArray secondNames_;
    QByteArray devices_;
};

} // namespace vxp::link
