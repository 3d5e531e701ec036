// Two workstations on one database: a row the other holds, or changed after
// this transaction began, ends the operation with the conflict message
// instead of a wait without end.
#include "database_fixture.h"

#include "catalog/settings_file.h"
#include "db/configuration_store.h"
#include "db/operator_login.h"
#include "db/transaction.h"
#include "db/transaction_wait_limit.h"

#include <functional>

namespace vxp::db {
namespace {

using namespace std::chrono_literals;

const QString kConflictMessage =
    QStringLiteral("Outra estação está alterando este registro. Tente novamente.");

// A second DataModule on the same folder's settings plays the other workstation. The wait limit
// drops to 300 ms so conflicts end quickly, and TearDown restores the default before the modules
// are released, so later tests are not affected.
class TwoWorkstations : public DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        other_ = std::make_unique<DataModule>(catalog::SettingsFile(folderPath()));
        const ConnectResult connected = other_->conecta();
        ASSERT_TRUE(connected.connected) << connected.error.toStdString();
        setLockWaitLimit(300ms);
    }
    void TearDown() override {
        setLockWaitLimit(kDefaultLockWaitLimit);
        other_.reset();
        DatabaseFixture::TearDown();
    }

    std::unique_ptr<DataModule> other_;
};

// In both cases mine read the row before theirs changed it: either theirs still holds the
// uncommitted change, or theirs committed before mine writes. Either way mine's update must fail
// as a lock conflict within the limit, and only theirs' 20 remains.
TEST_F(TwoWorkstations, aRowTheOtherHoldsOrChanged_endsTheStatementWithTheConflictMessage) {
    const QString update = QStringLiteral("UPDATE MDMCONFIG SET MDM_DURACAO = ?");
    for (const bool otherStillHoldsIt : {true, false}) {
        SCOPED_TRACE(otherStillHoldsIt ? "held" : "changed meanwhile");
        Transaction mine(data().mainConnection());
        // This read makes mine see the row before theirs changes it, which is what turns the
        // committed case into a conflict.
        mine.value(QStringLiteral("SELECT MDM_DURACAO FROM MDMCONFIG"));
        Transaction theirs(other_->mainConnection());
        theirs.run(update, {20});
        ASSERT_FALSE(theirs.failed()) << theirs.error().toStdString();
        if (!otherStillHoldsIt) {
            ASSERT_TRUE(theirs.commit());
        }

        mine.run(update, {30});
        EXPECT_TRUE(mine.failed());
        EXPECT_TRUE(mine.lockConflict());
        EXPECT_EQ(sourceText(mine.error()), kConflictMessage);
        EXPECT_FALSE(mine.commit());
        if (otherStillHoldsIt) {
            ASSERT_TRUE(theirs.commit());
        }
        EXPECT_EQ(scalar(QStringLiteral("SELECT MDM_DURACAO FROM MDMCONFIG")).toInt(), 20);
    }
}

// A failed store on a held row must leave data()'s connection usable: after the rollback, the old
// password still logs in and the same store succeeds.
TEST_F(TwoWorkstations, anOperationOnAHeldRow_failsAndTheConnectionServesTheNext) {
    Transaction theirs(other_->mainConnection());
    theirs.run(QStringLiteral("UPDATE USUARIO SET USU_NOME = 'Outro' WHERE USU_CODIGO = 1"));
    ASSERT_FALSE(theirs.failed()) << theirs.error().toStdString();

    EXPECT_FALSE(storeOperatorPassword(data(), 1, QStringLiteral("NovaSenha")));
    theirs.rollback();
    EXPECT_TRUE(
        confirmaLoginSenha(data(), QStringLiteral("ADMIN"), QString::fromLatin1(kAdministratorPassword)));
    EXPECT_TRUE(storeOperatorPassword(data(), 1, QStringLiteral("NovaSenha")));
    EXPECT_TRUE(confirmaLoginSenha(data(), QStringLiteral("ADMIN"), QStringLiteral("NovaSenha")));
}

TEST_F(TwoWorkstations, aStoreOnRowsTheOtherHolds_failsWithTheConflictAfterItsOwnText) {
    constexpr int kRemovedClient = 7;
    constexpr int kClient = 8;
    // Client 7 is only there to be deleted by theirs, while client 8 gets a configuration version
    // and a comment that theirs blanks.
    openClientAsAdministrator(kRemovedClient);
    openClientAsAdministrator(kClient);
    const int version = salvarConfiguracoes(data(), kClient, QByteArray(9215, '\1')).code;
    ASSERT_GT(version, 0);
    ASSERT_TRUE(salvarComentarios(data(), kClient, version, true, {QStringLiteral("antes")}).saved);
    Transaction theirs(other_->mainConnection());
    theirs.run(QStringLiteral("DELETE FROM ORXCLIENTE WHERE ORX_CODIGO = ?"), {kRemovedClient});
    theirs.run(QStringLiteral("UPDATE CONFIGCMT SET CMT_COMENT = NULL WHERE CONFIGORX_CFGCODIGO = ?"),
               {version});
    ASSERT_FALSE(theirs.failed()) << theirs.error().toStdString();

    // Each store's message must be its own failure text on the first line and the conflict text on
    // the second.
    const struct {
        const char* store;
        std::function<SaveOutcome()> save;
        QString storeText;
    } stores[] = {
        {"configuration", [&] { return salvarConfiguracoes(data(), kRemovedClient, QByteArray(9215, '\2')); },
         QStringLiteral("Não foi possível salvar a configuração.")},
        {"comments",
         [&] { return salvarComentarios(data(), kClient, version, false, {QStringLiteral("depois")}); },
         QStringLiteral("Não foi possível salvar os comentários.")},
    };
    for (const auto& store : stores) {
        SCOPED_TRACE(store.store);
        const SaveOutcome outcome = store.save();
        EXPECT_FALSE(outcome.saved);
        const QStringList lines = outcome.message.split(u'\n');
        ASSERT_EQ(lines.size(), 2) << outcome.message.toStdString();
        EXPECT_EQ(sourceText(lines[0]), store.storeText);
        EXPECT_EQ(sourceText(lines[1]), kConflictMessage);
    }
    theirs.rollback();
    // The configuration store for client 7 failed, so only client 8's version exists, and the
    // rollback left its comment unchanged.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM CONFIGORX")).toInt(), 1);
    EXPECT_EQ(lerComentarios(data(), version), QStringList{QStringLiteral("antes")});
}

} // namespace
} // namespace vxp::db
