/*
 * Checks the database the fixture delivers: every table and column the program reads, the
 * generators, the built-in administrator and its single modem row. It also checks that
 * createDeliveredDatabase refuses a path that already exists and a blank password, and leaves no
 * file behind.
 */
#include "database_fixture.h"

#include "db/database_creation.h"
#include "db/password_hash.h"

#include <QDir>

namespace vxp::db {
namespace {

using DeliveredDatabase = DatabaseFixture;

// One expected table together with the columns that must exist in it.
struct TableColumns {
    const char* table;
    QStringList columns;
};

TEST_F(DeliveredDatabase, hasEveryTableAndColumnTheProgramUses) {
    const TableColumns tables[] = {
        {"ORXCLIENTE",
         {"ORX_CODIGO",     "ORX_DESCRICAO",    "ORX_CLIENTE",    "ORX_ENDERECO",  "ORX_ENDERNUM",
          "ORX_BAIRRO",     "ORX_CEP",          "ORX_CIDADE",     "ORX_UF",        "ORX_CONTATO",
          "ORX_EMAIL",      "ORX_CONNRECIP",    "ORX_CONNFONE",   "ORX_CONNCONTA", "ORX_CONNSENHA",
          "ORX_LASTCONN",   "ORX_RXEVENTOS",    "ORX_CONNIP1",    "ORX_CONNIP2",   "ORX_CONNIP3",
          "ORX_CONNIP4",    "ORX_CONNENDERIP",  "ORX_CONNPORT",   "ORX_MODELO",    "ORX_VFIRMWARE",
          "ORX_CODEMPRMON", "ORX_ENVCODEMPMON", "ORX_AUTOBAIXAR", "ORX_MAC"}},
        {"TELEFONE", {"ORXCLIENTE_ORX_CODIGO", "TEL_NUMERO", "TEL_TIPO"}},
        {"RECEPTORIP", {"RIP_CODIGO", "RIP_DESCRICAO", "RIP_ENDERECO", "RIP_PORTA"}},
        {"USUARIO", {"USU_CODIGO", "USU_NOME", "USU_LOGIN", "USU_SENHA", "USU_PERFIL"}},
        {"CONFIGORX",
         {"CFG_CODIGO", "ORXCLIENTE_ORXCODIGO", "USUARIO_USUCODIGO", "CFG_DATAOPE", "CFG_CHECKSUM",
          "CFG_BINDADOS"}},
        {"CONFIGCMT",
         {"CMT_CODIGO", "ORXCLIENTE_ORXCODIGO", "USUARIO_USUCODIGO", "CONFIGORX_CFGCODIGO", "CMT_DATARG",
          "CMT_COMENT"}},
        {"MESSAGEORX",
         {"MSG_CODIGO", "ORXCLIENTE_ORXCODIGO", "USUARIO_USUCODIGO", "MSG_DATARG", "MSG_BINDADOS"}},
        {"EVENTOORX",
         {"EVT_CODIGO", "ORXCLIENTE_ORXCODIGO", "USUARIO_USUCODIGO", "EVT_DATARG", "EVT_VFIRMWARE",
          "EVT_PTRWRITE", "EVT_BINDADOS"}},
        {"DISPRFORX", {"ORXCLIENTE_ORXCODIGO", "USUARIO_USUCODIGO", "DRF_DATARG", "DRF_BINDADOS"}},
        {"HISTORICO",
         {"HST_CODIGO", "HST_DATARG", "ORXCLIENTE_ORXCODIGO", "USUARIO_USUCODIGO", "HST_EVENTO",
          "HST_CODITEM"}},
        {"DELHISTOR", {"DEL_CODIGO", "DEL_OCORRENCIA", "DEL_CODITEM", "DEL_DESCRICAO"}},
        {"ACESSOCLI", {"USU_CODIGO", "ORX_CODIGO", "ACC_DATA"}},
        {"MDMCONFIG",
         {"MDM_DURACAO", "MDM_HABILITADO", "MDM_PORTA", "MDM_FABRICA", "MDM_INITSTR", "MDM_HABSERIAL",
          "MDM_PRTSERIAL"}},
    };
    // Each missing table or column is reported by name, so a single run lists every gap.
    for (const TableColumns& t : tables) {
        const QString table = QString::fromLatin1(t.table);
        EXPECT_TRUE(data().existeTabela(table)) << t.table;
        for (const QString& column : t.columns)
            EXPECT_TRUE(data().existeCampo(column, table)) << t.table << "." << column.toStdString();
    }
    // The engine's own system table is not reported as one of the program's tables.
    EXPECT_FALSE(data().existeTabela(QStringLiteral("RDB$RELATIONS")));
    // A name one letter away from ORX_CODEMPRMON must not be found, so the column check matches
    // whole names only.
    EXPECT_FALSE(data().existeCampo(QStringLiteral("ORX_CODEMPMON"), QStringLiteral("ORXCLIENTE")));
}

TEST_F(DeliveredDatabase, hasTheGeneratorsTheAdministratorAndOneModemRow) {
    // The query yields a valid value only when a row exists, so an invalid result means the
    // generator is missing.
    for (const char* generator :
         {"GEN_ORXCLIENTE_ID", "GEN_RECEPTORIP_ID", "GEN_USUARIO_ID", "GEN_CONFIGORX_ID", "GEN_CONFIGCMT_ID",
          "GEN_MESSAGEORX_ID", "GEN_EVENTOORX_ID", "GEN_HISTORICO_ID", "GEN_DELHISTOR_ID"})
        EXPECT_TRUE(scalar(QStringLiteral("SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = ?"),
                           {QString::fromLatin1(generator)})
                        .isValid())
            << generator;

    // The administrator is code 1, with login ADMIN and profile 1.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT USU_LOGIN || '/' || USU_PERFIL FROM USUARIO WHERE USU_CODIGO = 1")),
        QStringLiteral("ADMIN/1"));
    const QString stored =
        scalar(QStringLiteral("SELECT USU_SENHA FROM USUARIO WHERE USU_CODIGO = 1")).toString();
    // The stored password must be a hash and must not contain the known administrator password in
    // any letter case.
    EXPECT_TRUE(isPasswordHash(stored));
    EXPECT_FALSE(stored.contains(QString::fromLatin1(kAdministratorPassword), Qt::CaseInsensitive));
    // The next operator gets code 2.
    EXPECT_EQ(scalar(QStringLiteral("SELECT NEXT VALUE FOR GEN_USUARIO_ID FROM RDB$DATABASE")).toInt(), 2);

    // Exactly one modem row, holding a duration of 10 and the default init string.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MDMCONFIG")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MDM_DURACAO FROM MDMCONFIG")).toInt(), 10);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MDM_INITSTR FROM MDMCONFIG")).toString(),
              QStringLiteral("ATQ0V1E0S7=180"));
}

// The fixture's own database file already exists, so creating a database there is refused.
TEST_F(DeliveredDatabase, existingFileOrEmptyPassword_isRefused) {
    EXPECT_FALSE(
        createDeliveredDatabase(databasePath(), QStringLiteral("VXPORXUS"), QStringLiteral("x")).created);
    const QString other = QDir(folderPath()).filePath(QStringLiteral("OTHER.FDB"));
    // A password made only of spaces counts as empty; the refusal must also leave no OTHER.FDB
    // file behind.
    EXPECT_FALSE(createDeliveredDatabase(other, QStringLiteral("VXPORXUS"), QStringLiteral("  ")).created);
    EXPECT_FALSE(QFile::exists(other));
}

} // namespace
} // namespace vxp::db
