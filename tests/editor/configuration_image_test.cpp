/*
 * Tests WorkingCopy, the editor's copy of a panel's configuration image. Each model and firmware
 * retains only certain address ranges, and rebuildImage zeroes everything else. Some fields are
 * mirrored to a second address, and a few addresses are read-only. Images of any length or content
 * open and rebuild consistently. The tests also cover partition replies and writes that run past
 * the end of memory.
 */
#include "editor/core/working_copy.h"
#include "image_pattern.h"
#include "link/command_set.h"
#include "link/transfer_plan.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace vxp::editor {
namespace {

using catalog::FirmwareByte;
using catalog::ModelCode;

WorkingCopy opened(ModelCode model, FirmwareByte firmware, const QByteArray& image) {
    WorkingCopy copy(model, firmware);
    copy.extractFrom(image);
    return copy;
}

TEST(RetainedMap, rebuiltImage_keepsRetainedAddressesAndZeroesTheRest) {
    const struct {
        const char* name;
        ModelCode model;
        FirmwareByte firmware;
        int first;
        int last;
        bool kept;
    } cases[]{
        {"passwords", 24, 0, 0, 207, true},
        {"permission maps of most models", 24, 0, 208, 239, true},
        {"52 keeps its two maps at 240", 52, 0, 240, 255, true},
        {"52 drops 208..223", 52, 0, 208, 223, false},
        {"others drop 240..255", 24, 0, 240, 255, false},
        {"zone maps", 30, 0, 256, 375, true},
        {"stay map of 52", 52, 0, 376, 383, true},
        {"stay map of 65 from firmware 5.00", 65, 0x50, 376, 383, true},
        {"no stay map on 65 before 5.00", 65, 0x4F, 376, 383, false},
        {"no stay map on 24", 24, 0, 376, 383, false},
        {"gap before the accounts", 24, 0, 384, 511, false},
        {"old chime map with the protocols", 24, 0, 529, 536, true},
        {"old models have nothing at 527..528", 24, 0, 527, 528, false},
        {"new chime map", 65, 0, 527, 534, true},
        {"protocols of 52", 52, 0, 535, 536, true},
        {"gap after the protocols", 65, 0, 537, 543, false},
        {"read-only 1009..1022", 24, 0, 1009, 1022, false},
        {"read-only 1776..1781", 65, 0x50, 1776, 1781, false},
        {"network settings", 50, 0, 1201, 1485, true},
        {"gap 1161..1163", 50, 0, 1161, 1163, false},
        {"time zone of 97", 97, 0, 1792, 1792, true},
        {"no time zone on 46", 46, 0, 1792, 1792, false},
        {"event codes", 8, 0, 5888, 6142, true},
        {"events area", 24, 0, 6143, 8191, false},
        {"extended settings of 65", 65, 0, 8192, 8612, true},
        {"no extended settings on 50", 50, 0, 8192, 8955, false},
        {"8947 between the ranges", 65, 0x50, 8947, 8947, false},
        {"tamper map of 65 from 5.00", 65, 0x50, 8948, 8955, true},
        {"no tamper map on 52", 52, 0, 8948, 8955, false},
        {"past the map, up to model 52's last address", 52, 0, 8956, 9489, false},
        {"communicator memory", 81, 0, 0, 511, true},
        {"nothing else of the communicator", 81, 0, 512, 9214, false},
    };
    for (const auto& c : cases) {
        // patternImage gives each address a known byte through patternByte, so any byte that
        // survives or is zeroed in the rebuild can be checked against its address.
        const QByteArray image = patternImage(link::configurationImageSize(c.model));
        const QByteArray rebuilt = opened(c.model, c.firmware, image).rebuildImage();
        ASSERT_EQ(rebuilt.size(), image.size()) << c.name;
        for (int a = c.first; a <= c.last; ++a)
            ASSERT_EQ(at(rebuilt, a), c.kept ? patternByte(a) : 0) << c.name << " at " << a;
    }
}

TEST(RetainedMap, pgmModesOf52And65_comeFromTheCopyAndAreWrittenBothPlaces) {
    constexpr int kModes = 567;
    constexpr int kCopy = 8613;
    for (ModelCode model : {ModelCode{52}, ModelCode{65}}) {
        WorkingCopy copy = opened(model, 0x50, patternImage(link::configurationImageSize(model)));
        // For models 52 and 65, the PGM modes at 567 are loaded from their copy at 8613, not from
        // 567 itself.
        EXPECT_EQ(copy.byte(kModes), patternByte(kCopy)) << int(model);
        copy.setByte(kModes + 15, 0x42);
        // A write at 567+15 is seen at 8613+15, so the two places stay equal.
        EXPECT_EQ(copy.byte(kCopy + 15), 0x42) << int(model);
        const QByteArray rebuilt = copy.rebuildImage();
        EXPECT_EQ(rebuilt.mid(kModes, 16), rebuilt.mid(kCopy, 16)) << int(model);
        EXPECT_EQ(at(rebuilt, kModes + 15), 0x42) << int(model);
        // Only the 16 bytes of modes are mirrored. The byte just before 567 keeps its own loaded
        // value.
        EXPECT_EQ(at(rebuilt, kModes - 1), patternByte(kModes - 1)) << "the field around stays its own";
    }
    const QByteArray rebuilt24 = opened(24, 0, patternImage(9215)).rebuildImage();
    EXPECT_EQ(at(rebuilt24, kModes), patternByte(kModes));
    // Model 24 reads 567 as loaded and does not keep the copy at 8613.
    EXPECT_EQ(at(rebuilt24, kCopy), 0);
}

TEST(RetainedMap, settingsSharingAByte_rebuildWithTheLastValueWritten) {
    // The keyswitch zone inside a kept range or a permission map, and the
    // receivers' protocols inside the old chime map.
    const struct {
        ModelCode model;
        int address;
    } cases[]{{49, 1400}, {50, 1400}, {52, 8698}, {65, 8698}, {97, 216}, {24, 535}, {30, 536}};
    for (const auto& c : cases) {
        WorkingCopy copy = opened(c.model, 0, patternImage(link::configurationImageSize(c.model)));
        copy.setByte(c.address, 0x2A);
        const QByteArray rebuilt = copy.rebuildImage();
        // Where two settings share a byte, the rebuilt byte holds the last value written, while
        // the byte before it keeps its loaded value.
        EXPECT_EQ(at(rebuilt, c.address), 0x2A) << int(c.model) << " at " << c.address;
        EXPECT_EQ(at(rebuilt, c.address - 1), patternByte(c.address - 1)) << int(c.model);
    }
}

TEST(WorkingCopy, blobsOfAnyLength_openLikeTheImageTheyFill) {
    const int lengths[] = {0, 1, 255, 8612, 9214, 9215, 9216, 9490, 20000};
    for (ModelCode model : {ModelCode{24}, ModelCode{52}, ModelCode{65}, ModelCode{81}}) {
        for (int length : lengths) {
            const QByteArray blob = patternImage(length);
            // imageFromBlob pads a short blob with zeros or cuts a long one, so the image always
            // has the model's image size.
            const QByteArray image = imageFromBlob(model, blob);
            ASSERT_EQ(image.size(), link::configurationImageSize(model));
            const auto kept = std::min<qsizetype>(length, image.size());
            EXPECT_EQ(image.first(kept), blob.first(kept)) << int(model) << " / " << length;
            EXPECT_EQ(image.sliced(kept).count('\0'), image.size() - kept) << int(model) << " / " << length;

            const WorkingCopy fromBlob = opened(model, 0x50, blob);
            // Opening a blob of any length must give the same working copy as opening the padded
            // or cut image.
            EXPECT_TRUE(fromBlob == opened(model, 0x50, image)) << int(model) << " / " << length;
            EXPECT_EQ(fromBlob.rebuildImage().size(), image.size());
        }
    }
}

TEST(WorkingCopy, imagesOfAnyBytes_rebuildToAFixedPoint) {
    // The fixed seed makes the random images the same on every run.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> byte(0, 255);
    for (ModelCode model : {ModelCode{8}, ModelCode{24}, ModelCode{49}, ModelCode{52}, ModelCode{65},
                            ModelCode{81}, ModelCode{97}, ModelCode{0x2A}}) {
        for (FirmwareByte firmware : {FirmwareByte{0x00}, FirmwareByte{0x50}, FirmwareByte{0xFF}}) {
            QByteArray image(link::configurationImageSize(model), '\0');
            for (char& b : image)
                b = static_cast<char>(byte(random));
            const QByteArray rebuilt = opened(model, firmware, image).rebuildImage();
            // Rebuilding a second time must change nothing, so the first rebuild has already
            // zeroed every byte the model does not keep.
            EXPECT_EQ(opened(model, firmware, rebuilt).rebuildImage(), rebuilt)
                << int(model) << " / " << int(firmware);
        }
    }
}

TEST(WorkingCopy, addressesOutsideTheMap_readZeroAndIgnoreWrites) {
    const struct {
        const char* name;
        ModelCode model;
        int address;
        bool readsLoadedValue;
    } cases[]{
        {"model 52 at 208", 52, 208, false},
        {"read-only range", 24, 1009, true},
        {"read-only range end", 24, 1781, true},
        {"between ranges", 24, 700 + 2, false},
        {"negative", 24, -1, false},
        {"past the address space", 52, 9300, false},
        {"far away", 24, 1 << 30, false},
    };
    for (const auto& c : cases) {
        // Read-only addresses read their loaded value. Other addresses outside the map read zero.
        WorkingCopy copy = opened(c.model, 0, patternImage(link::configurationImageSize(c.model)));
        const std::uint8_t loaded = c.readsLoadedValue ? patternByte(c.address) : 0;
        EXPECT_EQ(copy.byte(c.address), loaded) << c.name;
        copy.setByte(c.address, 0x77);
        // Neither setByte nor setBit may change an address outside the map, including read-only
        // ones.
        copy.setBit(c.address, 3, true);
        EXPECT_EQ(copy.byte(c.address), loaded) << c.name;
    }
}

TEST(WorkingCopy, laterFirmware_retainsTheNewRangesFromZero) {
    // Model 65 with firmware 0x40 does not retain 376, so the write at 376 is dropped.
    WorkingCopy copy = opened(65, 0x40, patternImage(9215));
    copy.setByte(376, 0x11);
    EXPECT_EQ(copy.byte(376), 0);
    copy.setFirmware(0x50);
    // Moving to 0x50 adds the stay-map range, but it starts from zero rather than from the loaded
    // image.
    EXPECT_EQ(copy.byte(376), 0);
    copy.setByte(376, 0x11);
    EXPECT_EQ(copy.byte(376), 0x11);
    copy.setFirmware(0x40);
    // Going back to 0x40 drops the range again, while addresses that both firmwares retain stay as
    // they were.
    EXPECT_EQ(copy.byte(376), 0);
    EXPECT_EQ(copy.byte(300), patternByte(300)) << "other settings stay";
}

QByteArray readReply(int count, int firstByte) {
    // The reply holds count+1, then 0x92, then count data bytes starting at firstByte and rising
    // by one.
    QByteArray reply;
    reply.append(static_cast<char>(count + 1));
    reply.append(static_cast<char>(0x92));
    for (int i = 0; i < count; ++i)
        reply.append(static_cast<char>(firstByte + i));
    return reply;
}

TEST(WorkingCopy, partitionReplies_updateOnlyWhatTheModelRetains) {
    const struct {
        const char* name;
        std::uint8_t marker;
        ModelCode model;
        FirmwareByte firmware;
        QByteArray reply;
        int address;
        std::vector<std::uint8_t> expected;
    } cases[]{
        {"partition maps", 62, 24, 0, readReply(32, 0x40), 256, {0x40, 0x41, 0x42}},
        {"stay map of 52", 63, 52, 0, readReply(8, 0x60), 376, {0x60, 0x61}},
        {"no stay map on 24", 63, 24, 0, readReply(8, 0x60), 376, {0, 0}},
        {"switch on keeps the other bits", 61, 24, 0, readReply(1, 0x01), 675, {0xF1}},
        {"switch off keeps the other bits", 61, 24, 0, readReply(1, 0xFE), 675, {0xF0}},
    };
    for (const auto& c : cases) {
        WorkingCopy copy(c.model, c.firmware);
        copy.setByte(675, 0xF0);
        link::applyPartitionReply(c.marker, c.model, c.reply, copy);
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(copy.byte(c.address + static_cast<int>(i)), c.expected[i]) << c.name << " +" << i;
    }
}

TEST(WorkingCopy, replacedBytesPastTheEnd_areCutWithoutWritingOutside) {
    WorkingCopy copy(52, 0);
    const std::vector<std::uint8_t> bytes(400, 0x33);
    // The write from 8900 is cut at 8946, the last address model 52 keeps there, so 8947 stays
    // zero.
    copy.replaceBytes(8900, bytes);
    // A write that starts before 0 or at the end of the address space changes nothing, so byte 0
    // stays zero.
    copy.replaceBytes(-10, bytes);
    copy.replaceBytes(kEditorAddressSpace, bytes);
    EXPECT_EQ(copy.byte(8946), 0x33);
    EXPECT_EQ(copy.byte(8947), 0);
    EXPECT_EQ(copy.byte(0), 0);
    const QByteArray rebuilt = copy.rebuildImage();
    // Only 8900..8946, which is 47 bytes, may hold 0x33 in the rebuilt image.
    EXPECT_EQ(rebuilt.count(char{0x33}), 8946 - 8900 + 1);
}

} // namespace
} // namespace vxp::editor
