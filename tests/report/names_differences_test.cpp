// Two names images in words: the names that differ by list and row, old and
// new text; every differing byte belongs to a difference. Offsets from the
// names layout (panel address less the names base 2048).
#include "../support/core_application.h"
#include "catalog/language.h"
#include "names/names_differences.h"

#include <gtest/gtest.h>

#include <random>

namespace vxp::names {
namespace {

// Both models in the random test use this size, so every offset from 0 to 9999 is drawn from the
// same image length.
constexpr int kNamesImageSize = 10000;

// The image is taken by value and returned, so the caller's copy is untouched. Only qstrlen(text)
// bytes are written, with no terminator. For example, "Cozinha" over "Sala" at 32 rewrites bytes
// 32..38.
QByteArray withText(QByteArray image, int offset, const char* text) {
    image.replace(offset, static_cast<qsizetype>(qstrlen(text)), text);
    return image;
}

class NamesDifferences : public ::testing::Test {
  protected:
    test_support::CoreApplication app;
};

TEST_F(NamesDifferences, aRenamedZoneAndUser_areTheirListRowOldAndNewText) {
    const QByteArray before = withText(QByteArray(kNamesImageSize, '\0'), 32, "Sala"); // zone 3
    // Built from `before`, so the only differing bytes are 32..38 (the zone text) and 1040..1042
    // (the user text).
    QByteArray after = withText(before, 32, "Cozinha");
    after = withText(after, 1040, "Ana"); // user 1 at panel address 3088
    const auto differences = namesDifferences(24, before, after);
    // The results are checked by index, so namesDifferences must list the zone row before the user
    // row.
    ASSERT_EQ(differences.size(), 2U);
    EXPECT_EQ(differences[0].before.page, catalog::lookup(" Nomes das Zonas ").trimmed());
    EXPECT_EQ(differences[0].before.item, QStringLiteral("03"));
    EXPECT_EQ(differences[0].before.value, QStringLiteral("Sala"));
    EXPECT_EQ(differences[0].after, QStringLiteral("Cozinha"));
    // The zone row spans 16 bytes: zone 3 starting at 32 puts zone 1 at 0, (3-1)*16 = 32, and
    // 32+15 = 47.
    EXPECT_EQ(differences[0].before.addresses().front(), 32);
    EXPECT_EQ(differences[0].before.addresses().back(), 47);
    EXPECT_EQ(differences[1].before.page, catalog::lookup(" Nomes dos Usuários ").trimmed());
    EXPECT_EQ(differences[1].before.item, QStringLiteral("01"));
    EXPECT_EQ(differences[1].after, QStringLiteral("Ana"));
}

TEST_F(NamesDifferences, everyDifferingByte_belongsToADifference) {
    std::mt19937 random(71);
    for (catalog::ModelCode model : {24, 65}) {
        QByteArray before(kNamesImageSize, '\0');
        for (char& byte : before)
            byte = static_cast<char>(random());
        for (int round = 0; round < 100; ++round) {
            const int offset = static_cast<int>(random() % kNamesImageSize);
            QByteArray after = before;
            // XOR with 0x41 always changes the byte. Each round starts again from `before`, so
            // exactly one byte differs.
            after[offset] = static_cast<char>(after[offset] ^ 0x41);
            const auto differences = namesDifferences(model, before, after);
            EXPECT_TRUE(std::any_of(differences.begin(), differences.end(),
                                    [&](const editor::Difference& d) {
                                        const auto addresses = d.before.addresses();
                                        return std::find(addresses.begin(), addresses.end(), offset) !=
                                               addresses.end();
                                    }))
                << model << " offset " << offset;
        }
        // Identical images must yield no difference for either model.
        EXPECT_TRUE(namesDifferences(model, before, before).empty());
    }
}

} // namespace
} // namespace vxp::names
