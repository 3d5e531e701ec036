#pragma once
// Replies to the online requests, handed from the link to the live-monitoring
// page: ten slots in a ring, one writer index (the link) and one reader index
// (the page); the queue is empty when both are equal.
//
// A slot keeps the whole reply message (up to 256 bytes from its length byte
// on), so no reply is cut: the large panel's longest replies fit as they are.
#include <QByteArray>

#include <array>
#include <cstdint>
#include <optional>

namespace vxp::link {

struct QueuedReply {
    std::uint8_t tag = 0; // reply command without bit 7, or a partition marker
    QByteArray data;      // the reply message from its length byte on
};

class ReplyQueue {
  public:
    static constexpr int kSlots = 10;

    void put(std::uint8_t tag, QByteArray data);
    std::optional<QueuedReply> take();
    // The consumer starts from an empty queue; the link restarts the writer
    // at every connection.
    void reset() { writeIndex_ = readIndex_ = 1; }
    void resetWriter() { writeIndex_ = 1; }
    bool isEmpty() const { return writeIndex_ == readIndex_; }
    int writeIndex() const { return writeIndex_; }
    int readIndex() const { return readIndex_; }

  private:
    static int next(int index) { return index == kSlots ? 1 : index + 1; }

    std::array<QueuedReply, kSlots + 1> slots_{}; // numbered 1..10
    int writeIndex_ = 1;
    int readIndex_ = 1;
};

} // namespace vxp::link
