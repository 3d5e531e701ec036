/*
 * Tests for saving and reading configuration images and their comment lines for one client. Before
 * each test the fixture opens client 7 as the administrator. Each save of an image adds a
 * CONFIGORX row and a history record, and returns the new version code. Reading version 0 gives
 * the newest image, and reading a given code gives that older image. Comments are inserted for a
 * new version and rewritten for an existing one. With the database disconnected, every store
 * reports failure with its message.
 */
#include "database_fixture.h"
#include "db/configuration_store.h"
#include "db/history.h"

namespace vxp::db {
namespace {

class ConfigurationStore : public DatabaseFixture {
  protected:
    static constexpr int kClient = 7;
    void SetUp() override {
        DatabaseFixture::SetUp();
        // An ASSERT that fails inside the base SetUp only returns from that function, so this
        // check is what stops setup here instead of going on to open the client.
        ASSERT_FALSE(HasFatalFailure());
        openClientAsAdministrator(kClient);
    }
    // Each version is filled with its own byte, so a read that returns the wrong version shows up
    // as different content.
    static QByteArray image(char fill) { return QByteArray(9215, fill); }
};

TEST_F(ConfigurationStore, clientWithoutVersions_readsVersionZeroAndNoComments) {
    const StoredConfiguration stored = lerConfiguracoes(data(), kClient, 0);
    EXPECT_EQ(stored.version, 0);
    EXPECT_TRUE(stored.image.isEmpty());
    EXPECT_TRUE(lerComentarios(data(), 0).isEmpty());
}

TEST_F(ConfigurationStore, everySave_addsAVersionTheNewestBeingCurrent) {
    const int first = salvarConfiguracoes(data(), kClient, image('\x01')).code;
    const int second = salvarConfiguracoes(data(), kClient, image('\x02')).code;
    ASSERT_GT(first, 0);
    ASSERT_GT(second, first);
    // The row holds event, item, client and operator: the item is the newest version code and the
    // operator is 1, the administrator.
    EXPECT_EQ(lastHistoryRow(),
              (QVariantList{static_cast<int>(HistoryEvent::ConfigurationChanged), second, kClient, 1}));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT count(*) FROM CONFIGORX WHERE ORXCLIENTE_ORXCODIGO = ?"), {kClient})
            .toInt(),
        2);

    const StoredConfiguration current = lerConfiguracoes(data(), kClient, 0);
    EXPECT_EQ(current.version, second);
    EXPECT_EQ(current.image, image('\x02'));
    const StoredConfiguration backup = lerConfiguracoes(data(), kClient, first);
    EXPECT_EQ(backup.version, first);
    EXPECT_EQ(backup.image, image('\x01'));
}

TEST_F(ConfigurationStore, comments_newVersionGetsItsOwnRowExistingOneIsRewritten) {
    const int first = salvarConfiguracoes(data(), kClient, image('\x01')).code;
    // The second line holds quotes and SQL keywords; it must come back character for character.
    const QStringList lines{QStringLiteral("Portão trocado"), QStringLiteral("'; DROP TABLE CONFIGCMT; --")};
    ASSERT_TRUE(salvarComentarios(data(), kClient, first, true, lines).saved);
    const int second = salvarConfiguracoes(data(), kClient, image('\x02')).code;
    ASSERT_TRUE(salvarComentarios(data(), kClient, second, true, lines).saved);
    ASSERT_TRUE(salvarComentarios(data(), kClient, second, false, {QStringLiteral("Revisto")}).saved);

    EXPECT_EQ(lerComentarios(data(), first), lines);
    EXPECT_EQ(lerComentarios(data(), second), QStringList{QStringLiteral("Revisto")});
    // Only two rows: the rewrite of the second version replaced its lines instead of adding a
    // third row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM CONFIGCMT")).toInt(), 2);
}

TEST_F(ConfigurationStore, commentsOfAVersionWithoutRow_areCreatedOnRewrite) {
    const int version = salvarConfiguracoes(data(), kClient, image('\x03')).code;
    ASSERT_TRUE(
        salvarComentarios(data(), kClient, version, false, {QStringLiteral("a"), QStringLiteral("b")}).saved);
    EXPECT_EQ(lerComentarios(data(), version), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST_F(ConfigurationStore, withTheDatabaseGone_storesSayTheyFailedAndGiveNoVersion) {
    data().disconnect();
    const SaveOutcome configuration = salvarConfiguracoes(data(), kClient, image('\x01'));
    EXPECT_FALSE(configuration.saved);
    // Code 0 means no version was created.
    EXPECT_EQ(configuration.code, 0);
    EXPECT_EQ(sourceText(configuration.message), QStringLiteral("Não foi possível salvar a configuração."));
    const SaveOutcome comments = salvarComentarios(data(), kClient, 1, true, {QStringLiteral("a")});
    EXPECT_FALSE(comments.saved);
    EXPECT_EQ(sourceText(comments.message), QStringLiteral("Não foi possível salvar os comentários."));
    // After the failed save, a read still finds no version at all.
    EXPECT_EQ(lerConfiguracoes(data(), kClient, 0).version, 0);
}

} // namespace
} // namespace vxp::db
