/*
 * Checks how a large-panel working copy turns a full-size image into editable bytes and back
 * again. Each test opens a pattern image or a random image with openedLargePanel and reads or
 * writes through WorkingCopy. It then calls rebuildImage and compares the result, address by
 * address, against patternByte or zero. The tests cover which ranges survive a rebuild, the PGM
 * mode bytes held in two places, the read-only bytes, addresses beyond the main family's image,
 * stored blobs of any length, and that rebuilding a rebuilt image changes nothing.
 */
#include "editor/core/working_copy.h"
#include "image_pattern.h"
#include "large_panel.h"

#include <gtest/gtest.h>

#include <random>

namespace vxp::editor {
namespace {

// A pattern image whose user list is empty, so the list area, its count and
// the stamps rebuild to zero.
QByteArray patternWithoutUsers() {
    // patternImage gives each address its own known byte, patternByte(a), so any kept address can
    // be told apart from a zeroed one after a rebuild.
    QByteArray image = patternImage(kLargeImageSize);
    // These two bytes at 8960 + 3 and 8960 + 4 are zeroed while the rest of the pattern stays, so
    // the only change from the plain pattern is the empty user list.
    image[8960 + 3] = 0;
    image[8960 + 4] = 0;
    return image;
}

// Each case is an inclusive address range and whether a rebuild keeps the pattern byte there or
// writes zero. Every address is checked, so a kept range that is off by one byte fails at its
// edge. The table skips 565..580: those bytes rebuild as copies of 8613..8628, not as pattern
// bytes, as pgmModes_areReadFromTheCopyAndWrittenBothPlaces shows.
TEST(LargePanelImage, rebuiltImage_keepsTheRetainedRangesAndZeroesTheRest) {
    const struct {
        const char* name;
        int first;
        int last;
        // true means the rebuilt byte must equal patternByte(a); false means it must be zero.
        bool kept;
    } cases[]{
        {"below the first setting", 0, 519, false},
        {"AC failure minutes", 520, 520, true},
        {"between AC failure and arming time", 521, 543, false},
        {"arming and inactivity times", 544, 546, true},
        {"gap before the reporting mode", 547, 551, false},
        {"reporting mode, wiring, shots, siren time", 552, 555, true},
        {"556 and 557", 556, 557, false},
        {"exit time", 558, 558, true},
        {"559", 559, 559, false},
        {"periodic test, smart zone time, PGM 1 byte", 560, 564, true},
        {"after the PGM modes", 581, 674, false},
        {"options and event lists", 675, 700, true},
        {"701..703", 701, 703, false},
        {"current, schedule, holidays", 704, 759, true},
        {"before the IP servers", 760, 1023, false},
        {"IP servers", 1024, 1156, true},
        {"1157..1163", 1157, 1163, false},
        {"IP priority", 1164, 1164, true},
        {"1165..1170", 1165, 1170, false},
        {"Ethernet", 1171, 1190, true},
        {"1191", 1191, 1191, false},
        {"1192", 1192, 1192, true},
        {"1193..1200", 1193, 1200, false},
        {"DHCP flags and GPRS", 1201, 1485, true},
        {"1486..1491", 1486, 1491, false},
        {"GPRS options", 1492, 1493, true},
        {"1494..1503", 1494, 1503, false},
        {"SMS", 1504, 1553, true},
        {"after SMS", 1554, 1775, false},
        {"read-only 1776..1781", 1776, 1781, false},
        {"1782..1791", 1782, 1791, false},
        {"time zone", 1792, 1792, true},
        {"1793..1804", 1793, 1804, false},
        {"Wi-Fi name", 1805, 1836, true},
        {"1837..1855", 1837, 1855, false},
        {"Wi-Fi password", 1856, 1887, true},
        {"1888..2047", 1888, 2047, false},
        {"partition and stay maps", 2048, 2335, true},
        {"2336..2559", 2336, 2559, false},
        {"zone option, type and chime maps, Entrada Liga", 2560, 3008, true},
        {"3009..3072", 3009, 3072, false},
        {"Ronda zone map", 3073, 3104, true},
        {"3105..3327", 3105, 3327, false},
        {"entry times", 3328, 3335, true},
        {"3336", 3336, 3336, false},
        {"accounts", 3337, 3352, true},
        {"3353..3865", 3353, 3865, false},
        {"3868..8612", 3868, 8612, false},
        {"copy of the modes of PGMs 2..17", 8613, 8628, true},
        {"8629..8630", 8629, 8630, false},
        {"modes of PGMs 18..33", 8631, 8646, true},
        {"8647..8678", 8647, 8678, false},
        {"supervision time", 8679, 8679, true},
        {"8680..8681", 8680, 8681, false},
        {"functions of PGMs 2..17", 8682, 8697, true},
        {"8698..8699", 8698, 8699, false},
        {"functions of PGMs 18..33", 8700, 8715, true},
        {"8716..8943", 8716, 8943, false},
        {"PGM 1 partitions", 8944, 8944, true},
        {"8945..8947", 8945, 8947, false},
        {"radio modulation", 8948, 8948, true},
        {"8949..8959", 8949, 8959, false},
        {"per-user partition and permission maps, expiry", 29440, 43263, true},
        {"Permanente map", 43264, 43775, true},
        {"43776..44287", 43776, 44287, false},
        {"Stay map", 44288, 44799, true},
        {"44800..232087", 44800, 232087, false},
        {"wired PGM user maps, PGM blocks", 232088, 241047, true},
        {"wireless PGM user maps, schedule on", 245144, 253257, true},
        {"253258..253271", 253258, 253271, false},
        {"schedule off", 253272, 253705, true},
        {"253706..253719", 253706, 253719, false},
        {"patrol round and its user map", 253720, 254239, true},
        {"last address", 254240, 254240, false},
    };
    const QByteArray image = patternWithoutUsers();
    // The argument is the minute written into the user stamps, as stampedImage in page_edits.h
    // shows. The pattern has no users, so those stamps rebuild to zero whatever it is.
    const QByteArray rebuilt = openedLargePanel(image).rebuildImage(0);
    // Checked first so that the per-address reads below stay inside the rebuilt image.
    ASSERT_EQ(rebuilt.size(), kLargeImageSize);
    // ASSERT_EQ stops at the first wrong byte, which avoids thousands of repeated failures when a
    // whole range shifts.
    for (const auto& c : cases)
        for (int a = c.first; a <= c.last; ++a)
            ASSERT_EQ(at(rebuilt, a), c.kept ? patternByte(a) : 0) << c.name << " at " << a;
}

// Modes of PGMs 2..17 sit at 565..580, with a copy at 8613..8628. Opening reads both places from
// the copy, so 565 + i shows patternByte(8613 + i). A write to either address lands in one stored
// byte, and the rebuild writes it to both.
TEST(LargePanelImage, pgmModes_areReadFromTheCopyAndWrittenBothPlaces) {
    WorkingCopy copy = openedLargePanel(patternWithoutUsers());
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(copy.byte(565 + i), patternByte(8613 + i)) << i;
        EXPECT_EQ(copy.byte(8613 + i), patternByte(8613 + i)) << i;
    }
    // Only PGM 1, at 564, lies outside the mirrored block and keeps the byte loaded at its own
    // address.
    EXPECT_EQ(copy.byte(564), patternByte(564)) << "PGM 1 keeps its own byte";
    copy.setByte(580, 0x42);
    copy.setByte(8613, 0x24);
    const QByteArray rebuilt = copy.rebuildImage(0);
    // setByte(580, 0x42) also appears at 8628, and setByte(8613, 0x24) also appears at 565, so the
    // two 16-byte blocks match.
    EXPECT_EQ(rebuilt.mid(565, 16), rebuilt.mid(8613, 16));
    EXPECT_EQ(at(rebuilt, 580), 0x42);
    EXPECT_EQ(at(rebuilt, 565), 0x24);
    // 581 is the first address after the mirrored block and falls in a range the rebuild zeroes.
    EXPECT_EQ(at(rebuilt, 581), 0);
}

// Bytes 1776..1781 show what was loaded, setByte has no effect on them, and the rebuild writes
// zeros there rather than the loaded bytes.
TEST(LargePanelImage, readOnlyBytes_readAsLoadedIgnoreWritesAndRebuildAsZero) {
    WorkingCopy copy = openedLargePanel(patternWithoutUsers());
    for (int a = 1776; a <= 1781; ++a) {
        EXPECT_EQ(copy.byte(a), patternByte(a)) << a;
        copy.setByte(a, 0x5A);
        EXPECT_EQ(copy.byte(a), patternByte(a)) << a;
    }
    const QByteArray rebuilt = copy.rebuildImage(0);
    EXPECT_EQ(rebuilt.mid(1776, 6), QByteArray(6, '\0'));
}

// Starts from a blank copy. Addresses inside the large panel's kept ranges accept writes even
// though they lie far beyond the main family's image. 9215, 254240 and 254241 accept no write and
// read back zero.
TEST(LargePanelImage, addressesPastTheMainFamilysImage_areEditedLikeAnyOther) {
    WorkingCopy copy(kLargePanel, 0);
    const struct {
        int address;
        std::uint8_t written;
        std::uint8_t read;
    } cases[]{
        {253727, 0x01, 0x01}, // patrol duration, high byte
        {35072, 0x12, 0x12},  // expiry of user 1
        {254239, 0x80, 0x80}, // last byte of the patrol user map
        {9215, 0x33, 0},      // first address past the main family's image: not kept
        {254240, 0x33, 0},    {254241, 0x33, 0},
    };
    for (const auto& c : cases) {
        copy.setByte(c.address, c.written);
        // For kept addresses read equals written; for the others the write is dropped and the read
        // gives 0.
        EXPECT_EQ(copy.byte(c.address), c.read) << c.address;
    }
    const QByteArray rebuilt = copy.rebuildImage(0);
    EXPECT_EQ(at(rebuilt, 253727), 0x01);
    EXPECT_EQ(at(rebuilt, 35072), 0x12);
    EXPECT_EQ(at(rebuilt, 254239), 0x80);
}

// imageFromBlob pads a short blob with zeros and cuts a long one, always to kLargeImageSize. For
// length 46698 the first 46698 bytes are the pattern and the remaining kLargeImageSize − 46698 are
// zero. Length 0 gives all zeros. kLargeImageSize + 100 keeps the whole image and leaves no zero
// tail to count.
TEST(LargePanelImage, storedBlobsOfAnyLength_openAsTheWholeImage) {
    // The default configuration of a new installation is a 46698-byte blob.
    for (int length : {0, 46698, kLargeImageSize, kLargeImageSize + 100}) {
        const QByteArray image = imageFromBlob(kLargePanel, patternImage(length));
        ASSERT_EQ(image.size(), kLargeImageSize) << length;
        const auto kept = std::min(length, kLargeImageSize);
        EXPECT_EQ(image.first(kept), patternImage(kept)) << length;
        EXPECT_EQ(image.sliced(kept).count('\0'), kLargeImageSize - kept) << length;
    }
    // A freshly made copy equals one opened from an all-zero blob of the default length, so
    // opening that blob adds nothing.
    EXPECT_TRUE(WorkingCopy(kLargePanel, 0) == openedLargePanel(QByteArray(46698, '\0')));
}

// Random bytes may include values the copy does not keep, so the first rebuild can differ from the
// input. Rebuilding that result again must change nothing. The fixed seed makes a failure repeat,
// and the same minute, 17, keeps the stamps identical between both rebuilds.
TEST(LargePanelImage, imagesOfAnyBytes_rebuildToAFixedPoint) {
    std::mt19937 random(20261213);
    std::uniform_int_distribution<int> byte(0, 255);
    QByteArray image(kLargeImageSize, '\0');
    for (char& b : image)
        b = static_cast<char>(byte(random));
    const QByteArray rebuilt = openedLargePanel(image).rebuildImage(17);
    EXPECT_EQ(openedLargePanel(rebuilt).rebuildImage(17), rebuilt);
}

} // namespace
} // namespace vxp::editor
