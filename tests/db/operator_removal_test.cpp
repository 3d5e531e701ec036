/*
 * Tests operatorRemovalRefusal, which returns refusal text only when the operator to remove is the
 * sole administrator. A supervisor or an unknown code gets no refusal, and once a second
 * administrator exists neither administrator is refused.
 */
#include "database_fixture.h"

#include "db/operator_removal.h"

namespace vxp::db {
namespace {

class OperatorRemoval : public DatabaseFixture {
  protected:
    void addOperator(int code, int profile) {
        ASSERT_TRUE(exec(QStringLiteral("INSERT INTO USUARIO VALUES (?, 'Outro', ?, 'x', ?)"),
                         {code, QStringLiteral("login%1").arg(code), profile}));
    }
};

TEST_F(OperatorRemoval, onlyTheLastAdministrator_isRefused) {
    const QString refusal = QStringLiteral("Este usuário não pode ser excluido pois é necessário pelo menos "
                                           "um usuário com perfil administrador.");
    constexpr int supervisor = 20;
    constexpr int second = 21;
    addOperator(supervisor, 2);
    EXPECT_EQ(sourceText(operatorRemovalRefusal(data(), 1).value_or(QString())), refusal);
    EXPECT_FALSE(operatorRemovalRefusal(data(), supervisor));
    EXPECT_FALSE(operatorRemovalRefusal(data(), 999));

    addOperator(second, 1);
    EXPECT_FALSE(operatorRemovalRefusal(data(), 1));
    EXPECT_FALSE(operatorRemovalRefusal(data(), second));
}

} // namespace
} // namespace vxp::db
