/*
 * Tests storeNames and readStoredNames against a database with one client. The checks cover codes
 * that grow with each stored copy, reading a copy by its code or the newest one with code 0, code
 * 0 when nothing matches, and refusal with a message and no row for an unknown client.
 */
#include "database_fixture.h"

#include "names/names_store.h"

namespace vxp::names {
namespace {

constexpr int kClient = 9;

class NamesStore : public db::DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        openClientAsAdministrator(kClient);
    }
};

TEST_F(NamesStore, storedCopies_readBackByCodeAndNewestFirst) {
    const QByteArray first(10000, 'a');
    // The images differ in size, 10000 and 86928 bytes, and each must read back unchanged.
    const QByteArray second(86928, 'b');
    const int firstCode = storeNames(data(), kClient, first).code;
    ASSERT_GT(firstCode, 0);
    EXPECT_EQ(lastHistoryRow(), (QVariantList{70, firstCode, kClient, 1}));
    const int secondCode = storeNames(data(), kClient, second).code;
    ASSERT_GT(secondCode, firstCode);

    const StoredNames newest = readStoredNames(data(), kClient, 0);
    EXPECT_EQ(newest.code, secondCode);
    EXPECT_EQ(newest.image, second);
    const StoredNames older = readStoredNames(data(), kClient, firstCode);
    EXPECT_EQ(older.code, firstCode);
    EXPECT_EQ(older.image, first);
}

TEST_F(NamesStore, clientWithoutCopies_readsCodeZero) {
    EXPECT_EQ(readStoredNames(data(), kClient, 0).code, 0);
    // A code with no matching copy also reads as code 0.
    EXPECT_EQ(readStoredNames(data(), kClient, 12345).code, 0);
}

TEST_F(NamesStore, copyOfAnUnknownClient_isNotStored) {
    const db::SaveOutcome stored = storeNames(data(), kClient + 1, QByteArray(10000, 'a'));
    EXPECT_FALSE(stored.saved);
    EXPECT_EQ(stored.code, 0);
    EXPECT_FALSE(stored.message.isEmpty());
    // A refused copy leaves no row behind.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM MESSAGEORX")).toInt(), 0);
}

} // namespace
} // namespace vxp::names
