/*
 * Checks the low-level reply readers, payload extraction, bit flags and big-endian words, each
 * bounded by the bytes actually present.
 */
#include "online/reply_bytes.h"

#include "reply_fixture.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace vxp::online {
namespace {

// The payload is the bytes after the length and command bytes, up to the lesser of the length byte
// and the message size: both 039701020000... and ff970102 yield only 01 02.
TEST(ReplyBytes, replyPayload_endsAtTheMessagesOwnLengthAndTheBytesGiven) {
    const struct {
        const char* name;
        QByteArray message;
        Bytes payload;
    } cases[] = {
        {"zero padding of the slot is not payload", QByteArray::fromHex("039701020000000000"), {1, 2}},
        {"length byte beyond the bytes given", QByteArray::fromHex("ff970102"), {1, 2}},
        {"command only", QByteArray::fromHex("0197000000"), {}},
        {"length byte zero", QByteArray::fromHex("00970102"), {}},
        {"length byte alone", QByteArray::fromHex("05"), {}},
        {"nothing", QByteArray(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReplyBytes payload = replyPayload(c.message);
        EXPECT_EQ(Bytes(payload.begin(), payload.end()), c.payload);
    }
}

TEST(ReplyBytes, bitFlags_readsBitsOfEveryStrideAndLeavesMissingBytesUnknown) {
    const Bytes payload{0x01, 0xFF, 0x80};
    // From offset 0 with stride 2 it reads bytes 0, 2 and 4: 0x01 sets flag 1, 0x80 sets flag 16,
    // and the missing byte 4 leaves flags 17 to 24 Unknown.
    const Flags flags = bitFlags(payload, 0, 24, 2);
    EXPECT_EQ(setNumbers(flags), (std::vector<int>{1, 16}));
    EXPECT_EQ(unknownNumbers(flags).front(), 17);
    EXPECT_EQ(unknownNumbers(flags).size(), 8u);
}

TEST(ReplyBytes, wordAt_isBigEndianAndNeedsBothBytes) {
    const Bytes payload{0x03, 0x48};
    EXPECT_EQ(wordAt(payload, 0), 0x0348);
    EXPECT_EQ(wordAt(payload, 1), std::nullopt);
}

} // namespace
} // namespace vxp::online
